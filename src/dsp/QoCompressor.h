#pragma once

#include <juce_dsp/juce_dsp.h>

/** A feed-forward, hard-knee peak compressor. A peak detector with instant attack (and a
    release a quarter of the gain's) drives a power-law gain computer, (d / T)^(1/R − 1) above
    the threshold T; the gain glides down with the attack coefficient and up with the release
    coefficient, and is applied to every channel. The detector reads the side chain of
    qoSignedStereoMax.

    Its owner writes the law (threshold, ratio, times) before each block and reads the block's
    input and gain peaks after it, on the audio thread. */
class QoCompressor : public juce::dsp::ProcessorBase
{
public:
    QoCompressor();

    /** Takes the sample rate (at least 8000 Hz), turns the times into coefficients at it, sizes
        the scratch for the spec's maximum block, then resets. Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Compresses the block in place; longer blocks than prepared for run in pieces.
        [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Detector to 0, gain to 1, scratch zeroed; the law stays as the owner last wrote it.
        [audio thread] */
    void reset() override;

    /** Linear threshold T; the ratio terms follow it. [audio thread] */
    void setThreshold (float linearThreshold) noexcept;

    /** Ratio R (values below 1 count as 1). [audio thread] */
    void setRatio (float newRatio) noexcept;

    /** Time in seconds over which the gain falls 63.3 % of the way to a lower target; at least
        one sample. [audio thread] */
    void setAttackSeconds (float seconds) noexcept;

    /** Time in seconds over which the gain rises 63.3 % of the way to a higher target; the
        detector decays four times as fast; each at least one sample. [audio thread] */
    void setReleaseSeconds (float seconds) noexcept;

    float getThreshold() const noexcept { return threshold; }
    float getRatio() const noexcept { return ratio; }

    /** Largest detector input (side-chain magnitude) of the last block. [audio thread] */
    float getInputPeak() const noexcept { return inputPeak; }

    /** Largest gain applied in the last block. [audio thread] */
    float getGainPeak() const noexcept { return gainPeak; }

private:
    void processPiece (juce::dsp::AudioBlock<float> block, size_t start, int n) noexcept;
    void updateRatioTerms() noexcept;
    void updateTimeCoefficients() noexcept;

    float sampleRate = 44100.0f;
    float threshold = 1.0f;
    float ratio = 3.0f;
    float exponent = 0.0f; // 1/R − 1
    float factor = 1.0f;   // T^(1 − 1/R), so that the gain is factor · d^exponent
    float attackSeconds = 0.001f, releaseSeconds = 0.0085f;
    float attackCoef = 0.0f, releaseCoef = 0.0f, detectorReleaseCoef = 0.0f;
    float detector = 0.0f;
    float gain = 1.0f;
    float inputPeak = 0.0f, gainPeak = 0.0f;
    juce::AudioBuffer<float> scratch; // 0: side-chain magnitude, 1: side chain, then the gain
};
