#pragma once

#include "gui/base/DdComp.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/ctrlseq/TrigSeqClockControls.h"
#include "gui/ctrlseq/TrigSeq_CenterPanel.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"

#include <array>
#include <memory>

/** The control-sequencer strip of the main window, "CTRL SEQ": power ("S_g0"), the clock
    controls, Shuffle and Size, the pattern preview with its selector and "Open", and the 16
    track drag items that gate rack units. Power off hides the preview and greys the rest but the
    power button. It paints nothing itself. [message thread] */
class TrigSeqPanel : public QoGuiBase,
                     public juce::Value::Listener
{
public:
    static constexpr int numTracks = 16;

    /** Builds and binds the strip; trigseq is the control-sequencer tree, data only reaches the
        step indicators. */
    TrigSeqPanel (juce::AudioProcessorValueTreeState&, QoParamAttacher&, juce::ValueTree trigseq, GateCtrlSeqData&);
    ~TrigSeqPanel() override;

    void resized() override;
    void valueChanged (juce::Value&) override;

    /** Applies the power state to the other controls. */
    void powerButtonClicked();
    /** After a state load or a pattern copy: keeps the grid editor window while "A6_a0" is on,
        else closes it, and redraws the preview. */
    void presetChanged();
    /** The sequencer's part of "Initialize All Param Values": off, synced at 1/16, no shuffle,
        16 steps, pattern A, window closed, set through the controls (undoable); then, without
        undo, the names "Track1".."Track16", every probability 1, no probability copies and 12
        empty patterns. */
    void initialize();

    juce::ValueTree getTree() const { return tree; }
    TrigSeq_CenterPanel& getPreview() noexcept { return preview; }
    TrigSeqClockControls& getClockControls() noexcept { return clock; }
    juce::TextButton& getPowerButton() noexcept { return powerButton; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    DdItem2& getDragItem (int track) { return *dragItems[(size_t) track]; }

private:
    void setAttachment (juce::AudioProcessorValueTreeState&, QoParamAttacher&, juce::ValueTree);

    juce::SharedResourcePointer<QoCLAF_SvgButtonNoBg> powerLaf;
    const juce::Colour baseColour;
    juce::Label titleLabel;
    juce::TextButton powerButton;
    std::array<std::unique_ptr<DdItem2>, numTracks> dragItems;
    TrigSeqClockControls clock;
    TrigSeq_CenterPanel preview;
    juce::ValueTree tree;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqPanel)
};
