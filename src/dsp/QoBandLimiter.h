#pragma once

#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

/** A first-order TPT high-pass (the low cut) followed by a first-order TPT low-pass (the high
    cut) on up to two channels: the band-limiting pair of the modulation cores. Cutoffs are held
    at or below 0.49 of the rate, where the 20 kHz high-cuts lie above Nyquist at 22.05 and
    32 kHz and a first-order low-pass would blow up. */
class QoBandLimiter
{
public:
    /** The cutoffs prepare() starts from. [message thread] */
    QoBandLimiter (float lowCutHz, float highCutHz) noexcept;

    /** Sizes the state for two channels at the rate and sets the starting cutoffs.
        [message thread] */
    void prepare (double sampleRate);

    /** Clears the state. [audio thread] */
    void reset() noexcept;

    /** [audio thread] */
    void setCutoffs (float lowCutHz, float highCutHz) noexcept;
    void setLowCut (float hz) noexcept;

    /** Filters up to two channels of the block in place. [audio thread] */
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    /** Filters one sample of a channel (0 or 1). [audio thread] */
    float processSample (int channel, float x) noexcept { return highCut.processSample (channel, lowCut.processSample (channel, x)); }

private:
    QoTptOnePole<float> lowCut, highCut;
    float initialLowCut, initialHighCut;
    double rate = 44100.0;
};
