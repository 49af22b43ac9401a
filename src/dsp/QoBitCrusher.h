#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** Amplitude quantiser for one or two channels, framed by an input gain and the reciprocal
    output gain (both ramping over 10 ms). The bit depth control b (0..1, gliding one step per
    block over floor(rate × 0.0001) blocks) picks n = floor(1 + 15.5 b) bits. Modes:
    0: first-order error feedback with a tiny dither, in steps of 2^−(n−1);
    1: second-order error feedback, in steps of 2^−(n−1);
    2: rounding with dither, in steps of 2^−n.
    Any other mode skips the quantiser. Inputs below a small gate (0.005 in mode 0, 0.009 in
    mode 1) count as silence, and the error states leak away while the output is near zero.

    prepare is [message thread] (sizes the dither block); the rest [audio thread]. */
class QoBitCrusher : public juce::dsp::ProcessorBase
{
public:
    QoBitCrusher();

    int mode = 0;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the bit depth glide and both gains; the error states carry on. */
    void reset() override;

    /** The bit depth control's target, held to [1e-5, 1]. */
    void setBits (float bits) noexcept;

    /** The input gain; the output gain becomes its reciprocal. */
    void setInputGain (float gain) noexcept;

    float getInputGainTarget() const noexcept { return inputGain.getGainLinear(); }

    /** Quantisation levels per unit (mode 0, 1) and step (mode 2) of a bit depth control. */
    float levelsFor (float bits) const noexcept { return levelTable.processSample (bits); }
    float stepFor (float bits) const noexcept { return stepTable.processSample (bits); }

private:
    static constexpr size_t maxChannels = 2;

    /** A channel's error feedback states: first and second order, and the last output. */
    struct Feedback
    {
        float u, v, p;
    };

    void fillDither (size_t n) noexcept;
    /** out = step (the channel's feedback, in, dither) for the first n samples of each channel. */
    template <typename Step>
    void runChannels (juce::dsp::AudioBlock<float>& block, size_t n, Step&& step) noexcept;
    /** Calls run with y ↦ floor (L · y + 0.5) / L for the level count L of a bit depth control. */
    template <typename Run>
    void withLevels (float bits, Run&& run) const noexcept;
    void quantise (juce::dsp::AudioBlock<float>& block, size_t n, float bits) noexcept;

    std::array<float, maxChannels> errors {}, secondErrors {}, previous {};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> bitsControl { 0.0f };
    juce::dsp::Gain<float> inputGain, outputGain;
    double sampleRate = 44100.0;
    juce::Random noiseSource;
    std::vector<float> dither;
    juce::dsp::LookupTableTransform<float> levelTable, stepTable;
};
