#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/widgets/TrigSeqPatternButton.h"
#include "gui/widgets/TrigSeqStepLed.h"

#include <array>

/** The middle of the control-sequencer strip: the current pattern's gate blocks drawn small over
    16 tracks by 32 steps, under the "Open" toggle of the grid editor window, the pattern selector
    and the running-step indicator. "Open" follows "A6_a0": turning on, it puts the grid editor
    window into the main panel in place of the filter section (closing another editor window
    through its owner's toggle); turning off, it removes it. [message thread] */
class TrigSeq_CenterPanel : public QoGuiBase,
                            public juce::Value::Listener
{
public:
    static constexpr int numTracks = 16, numSteps = 32;
    static constexpr int reopenDelayMs = 500;

    explicit TrigSeq_CenterPanel (GateCtrlSeqData& data);
    ~TrigSeq_CenterPanel() override;

    void resized() override;
    /** "Open" toggled, or the selected pattern changed from anywhere: the displays follow. */
    void valueChanged (juce::Value&) override;

    /** Redraws the blocks from the tree's node of the selected pattern. */
    void updateGridPath();
    /** Opens or closes the grid editor window as "Open" says; "Open" counts as off while the
        preview or a parent is disabled. Nothing without a main panel around. */
    void advButtonClicked();

    /** What the grid editor window is bound with when "Open" opens it; the strip sets them
        before it binds "Open". */
    void setBindings (juce::ValueTree trigseq, juce::AudioProcessorValueTreeState&, QoParamAttacher&);
    juce::TextButton& getOpenButton() noexcept { return openButton; }
    TrigSeqPatternButton& getPatternSelector() noexcept { return patternSelector; }
    TrigSeqStepLed& getStepLed() noexcept { return stepLed; }
    const juce::DrawablePath& getBlockDrawable() const noexcept { return blockDrawable; }
    const juce::DrawablePath& getGridLinesDrawable() const noexcept { return gridLines; }
    const juce::RectangleList<float>& getCells (int track) const { return cells[(size_t) track]; }

private:
    juce::SharedResourcePointer<QoCLAF_LfoButton> openLaf;
    juce::Rectangle<float> gridBounds;
    std::array<juce::RectangleList<float>, numTracks> cells;
    juce::DrawablePath gridLines, blockDrawable;
    juce::TextButton openButton;
    TrigSeqPatternButton patternSelector;
    TrigSeqStepLed stepLed;
    juce::ValueTree tree;
    juce::AudioProcessorValueTreeState* apvts = nullptr;
    QoParamAttacher* attacher = nullptr;
    GateCtrlSeqData& data;
    QoDelayedCall reopenCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeq_CenterPanel)
};
