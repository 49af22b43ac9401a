#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/ctrlseq/TrigSeqRows.h"
#include "gui/laf/QoCLAF_Numboxes.h"

#include <array>

/** The grid editor window's column of 16 trigger probabilities, one number box per track, bound
    to the live properties of the current pattern. 100 ms after the last move the 16 values are
    copied into the pattern's own node ("probptrn" / "ptrn" + pattern number, "prob1".."prob16",
    without undo), from which a pattern change or a state load refills them. [message thread] */
class TrigSeqProbPanel : public juce::Component,
                         public juce::Timer
{
public:
    static constexpr int snapDelayMs = 100;

    TrigSeqProbPanel();
    ~TrigSeqProbPanel() override;

    /** Binds slider t to head + "l" + t (t < 10) or head + "m" + (t − 10), 0 to 1, default 1. */
    void prepareParams (QoParamAttacher&, const juce::String& head, juce::ValueTree tree);
    /** Refills the sliders from the current pattern's copy in tree, held to 0..1, 1 where there
        is none; the sliders send no change, so no copy is written back. */
    void patternChanged (juce::ValueTree tree);
    /** Copies the 16 values into the current pattern's node of the window's tree; nothing
        outside a grid editor window. */
    void updateProbSnap();

    void resized() override;
    void timerCallback() override;

    juce::Slider& getSlider (int track) { return sliders[(size_t) track]; }

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::SharedResourcePointer<QoCLAF_NumboxNoBg> numboxLaf;
    std::array<juce::Slider, TrigSeqRows::numTracks> sliders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqProbPanel)
};
