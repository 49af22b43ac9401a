#pragma once

#include "gui/base/DdComp.h"
#include "gui/base/QoBgComp.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/ctrlseq/TrigSeqClockControls.h"
#include "gui/ctrlseq/TrigSeqGridPanel.h"
#include "gui/ctrlseq/TrigSeqLabelPanel.h"
#include "gui/ctrlseq/TrigSeqProbPanel.h"
#include "gui/ctrlseq/TrigSeqRndRstPanel.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/widgets/TrigSeqPatternButton.h"
#include "gui/widgets/TrigSeqStepLed.h"

#include <array>
#include <memory>

/** The control sequencer's grid editor, shown by the main panel over its upper row in place of
    the filter section while "A6_a0" is on. Left to right: the track names, the track drag items,
    the probabilities, the dice, the gate grid under the running-step indicator, and a column with
    the clock controls, Shuffle, Size, the pattern selector and Close. Close writes "A6_a0" = 0
    with undo and removes the window. [message thread] */
class TrigSeqAdvPanel : public QoGuiBase,
                        public juce::Value::Listener
{
public:
    static constexpr int numTracks = TrigSeqGridPanel::numTracks;

    explicit TrigSeqAdvPanel (GateCtrlSeqData& data);
    ~TrigSeqAdvPanel() override;

    /** Binds every control: Close, names and probabilities to the tree (with undo), the pattern
        and clock controls to their host parameters; loads the grid. Starts a new undo
        transaction afterwards. Called once, after the window has its place. */
    void prepareParams (juce::ValueTree trigseq, juce::AudioProcessorValueTreeState&, QoParamAttacher&);

    void resized() override;
    void valueChanged (juce::Value&) override;

    TrigSeqGridPanel& getGridPanel() noexcept { return gridPanel; }
    TrigSeqProbPanel& getProbPanel() noexcept { return probPanel; }
    TrigSeqLabelPanel& getLabelPanel() noexcept { return labelPanel; }
    TrigSeqRndRstPanel& getRndRstPanel() noexcept { return rndRstPanel; }
    TrigSeqPatternButton& getPatternSelector() noexcept { return patternSelector; }
    const TrigSeqPatternButton& getPatternSelector() const noexcept { return patternSelector; }
    TrigSeqClockControls& getClockControls() noexcept { return clock; }
    TrigSeqStepLed& getStepLed() noexcept { return stepLed; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    DdItem2& getDragItem (int track) { return *dragItems[(size_t) track]; }
    const QoBgComp& getBackground() const noexcept { return background; }
    juce::ValueTree getTree() const { return tree; }

private:
    /** Removes this window through the main panel around it; nothing of it may run afterwards. */
    void closeWindow();

    juce::SharedResourcePointer<QoCLAF_LfoButton> closeLaf;
    QoBgComp background;
    juce::TextButton closeButton;
    std::array<std::unique_ptr<DdItem2>, numTracks> dragItems;
    TrigSeqClockControls clock;
    TrigSeqPatternButton patternSelector;
    TrigSeqGridPanel gridPanel;
    TrigSeqRndRstPanel rndRstPanel;
    TrigSeqLabelPanel labelPanel;
    TrigSeqStepLed stepLed;
    TrigSeqProbPanel probPanel;
    juce::Rectangle<float> dragColumn;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqAdvPanel)
};
