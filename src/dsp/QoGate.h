#pragma once

#include <juce_dsp/juce_dsp.h>

/** A noise gate. A 10 ms RMS detector on the side chain of qoSignedStereoMax is compared with
    the threshold; the closed flag (1 below it, 0 at or above it) is smoothed by peak ballistics
    (the attack time while the gate closes, the release time while it opens) into e, and every
    channel is multiplied by 10^(e · range / 20), exactly 0 where e · range reaches −100 dB (a
    hair's breadth above it, where float rounding stalls the envelope).

    Its owner writes threshold, range and times before each block and reads the block's input
    and gain levels after it, on the audio thread. */
class QoGate : public juce::dsp::ProcessorBase
{
public:
    /** Builds the range table. [message thread] */
    QoGate();

    /** Sets the RMS detector's 10 ms coefficient and the ballistics for the spec's rate, sizes
        the scratch for its maximum block, then resets. Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Gates the block in place; longer blocks than prepared for run in pieces. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Threshold back to 1, scratch and ballistics cleared; the RMS mean carries on.
        [audio thread] */
    void reset() override;

    /** Linear threshold of the RMS detector. [audio thread] */
    void setThreshold (float linearThreshold) noexcept { threshold = linearThreshold; }

    /** Attenuation of the closed gate in dB, 0 or below. [audio thread] */
    void setRangeDecibels (float decibels) noexcept { rangeDb = decibels; }

    /** Ballistics times in ms; below 0.001 ms a time is instant. [audio thread] */
    void setAttackMs (float ms) noexcept { envelope.setAttackTime (ms); }
    void setReleaseMs (float ms) noexcept { envelope.setReleaseTime (ms); }

    /** The range in dB of a 0..1 control: 20 · log10 (1 / (1 + 9x)) read from a 128-point table
        whose last point is 1e-8 instead of 0.1, so the range runs from 0 dB to −20 dB and falls
        to about −98 dB over the last 1/127 of the travel; never below −100 dB. [any thread] */
    float rangeDecibelsAt (float control) const noexcept;

    /** Largest RMS value of the last block. [audio thread] */
    float getInputLevel() const noexcept { return inputLevel; }

    /** Largest gain of the last block, or 1 when its first RMS value was 0.001 or less (a
        silent input shows an open gate); a one-sample block leaves it unchanged. [audio thread] */
    float getGainLevel() const noexcept { return gainLevel; }

private:
    /** Gates samples [start, start + n) of the block, raising inputLevel to their largest RMS
        value and writing the first one to firstRms if given; returns their largest gain. */
    float processPiece (juce::dsp::AudioBlock<float> block, size_t start, int n, float* firstRms) noexcept;

    static constexpr float lowestRangeDb = -100.0f;

    juce::dsp::LookupTableTransform<float> rangeTable;
    juce::dsp::BallisticsFilter<float> envelope;
    juce::AudioBuffer<float> scratch; // side chain, then the gain
    float threshold = 1.0f;
    float rangeDb = 0.0f;
    float rmsCoef = 0.0f;
    float meanSquare = 0.0f;
    float inputLevel = 0.0f;
    float gainLevel = 0.0f;
};
