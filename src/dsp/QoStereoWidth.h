#pragma once

#include <juce_dsp/juce_dsp.h>

/** Narrows or widens a stereo signal by scaling its side signal against its mid signal with a
    gliding width w: 1 leaves the signal unchanged, 0 folds it to mono, above 1 widens it with
    mid and side normalised by 1 + w. The glide takes 44 steps, one per started 64 samples of a
    block, so its length in blocks does not depend on the sample rate. */
class QoStereoWidth : public juce::dsp::ProcessorBase
{
public:
    QoStereoWidth();

    /** Resets; the spec is not used. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Processes channels 0 and 1 in place; a one-channel block counts as a mono signal
        (left = right). A bypassed block is left alone and does not advance the glide.
        [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Ends any glide at its target. [audio thread] */
    void reset() override;

    /** Starts a glide towards width w (0 to 2). [audio thread] */
    void setTargetWidth (float w) noexcept { width.setTargetValue (w); }

private:
    static constexpr int stepInterval = 64;

    static constexpr double referenceRate = 44100.0; // the glide length never follows the host rate
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> width { 0.5f };
};
