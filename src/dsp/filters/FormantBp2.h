#pragma once

#include "QoJuce.h"

#include <array>

/** One formant band of the vowel filter: a linear trapezoidal state-variable band-pass whose
    centre frequency glides towards its target once per 32-sample chunk, whose Q ramps linearly,
    and whose output is scaled by a ramped level. Both channels share one coefficient set.
    All operations are [audio thread]. */
class FormantBp2
{
public:
    /** Samples per coefficient update. */
    static constexpr size_t chunkLength = 32;

    FormantBp2() = default;

    /** Sets the rate and the ramp lengths (level 50 ms, Q 0.9 ms), snaps both ramps, clears the
        states and then starts the Q ramp towards 0.08. The glide keeps its present frequency. */
    void prepare (double sampleRate) noexcept;

    /** Snaps both ramps to their targets and clears the states; a glide in progress continues
        from its present frequency. */
    void reset() noexcept;

    void setTargetFrequency (float hz) noexcept { targetFrequency = hz; }
    void setLevel (float linearGain) noexcept { levelRamp.setTargetValue (linearGain); }
    void setQ (float q) noexcept { qRamp.setTargetValue (q); }
    /** The one-pole step of the glide per chunk, 0..1. */
    void setGlideCoefficient (float coefficient) noexcept { glideCoefficient = coefficient; }

    /** Band-passes `input` into `output` (at most two channels, the same length) and applies the
        band's level. */
    void processBlock (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept
    {
        processBands<1> ({ this }, input, { output });
    }

    /** Band-passes `input` through each band into its output, giving what each band's
        processBlock would, but with every band and channel run side by side, sample by sample,
        so that their recursions overlap where band after band would wait on each. */
    template <size_t numBands>
    static void processBands (const std::array<FormantBp2*, numBands>& bands, juce::dsp::AudioBlock<const float> input,
                              const std::array<juce::dsp::AudioBlock<float>, numBands>& outputs) noexcept
    {
        auto numChannels = std::min (input.getNumChannels(), maxChannels);
        auto numSamples = input.getNumSamples();
        for (const auto& output : outputs)
        {
            numChannels = std::min (numChannels, output.getNumChannels());
            numSamples = std::min (numSamples, output.getNumSamples());
        }

        for (size_t start = 0; start < numSamples; start += chunkLength)
        {
            for (auto* band : bands)
                band->updateCoefficients();
            const auto length = std::min (chunkLength, numSamples - start);
            if (numChannels == 1)
                processChunk<numBands, 1> (bands, input, outputs, start, length);
            else if (numChannels == 2)
                processChunk<numBands, 2> (bands, input, outputs, start, length);
        }

        for (size_t b = 0; b < numBands; ++b)
        {
            auto output = outputs[b];
            output.multiplyBy (bands[b]->levelRamp);
        }
    }

    float getSampleRate() const noexcept { return sampleRate; }
    float getTargetFrequency() const noexcept { return targetFrequency; }
    float getCurrentFrequency() const noexcept { return currentFrequency; }
    float getLevelTarget() const noexcept { return levelRamp.getTargetValue(); }
    float getQTarget() const noexcept { return qRamp.getTargetValue(); }
    float getGlideCoefficient() const noexcept { return glideCoefficient; }

private:
    static constexpr size_t maxChannels = 2;
    static constexpr float levelRampSeconds = 0.05f;
    static constexpr float qRampSeconds = 0.0009f;
    static constexpr float preparedQ = 0.08f;

    void updateCoefficients() noexcept;

    /** A band's coefficients for a chunk, copied out of the members so that the loop holds
        them in registers (the blocks' samples may alias the members). */
    struct Step
    {
        float gain, damping, feedback;
    };

    using State = std::array<float, 2>; // the two integrators of a channel

    static float step (const Step& k, State& z, float x) noexcept
    {
        const auto hp = k.damping * (x - z[0] * k.feedback - z[1]);
        const auto bp = hp * k.gain + z[0];
        z[0] = hp * k.gain + bp;
        z[1] = bp * k.gain + (bp * k.gain + z[1]);
        return bp;
    }

    /** One chunk of processBands for a fixed band and channel count, every state in a register. */
    template <size_t numBands, size_t numChannels>
    static void processChunk (const std::array<FormantBp2*, numBands>& bands, const juce::dsp::AudioBlock<const float>& input,
                              const std::array<juce::dsp::AudioBlock<float>, numBands>& outputs, size_t start,
                              size_t length) noexcept
    {
        std::array<Step, numBands> k;
        std::array<std::array<State, numChannels>, numBands> z;
        std::array<std::array<float*, numChannels>, numBands> out;
        std::array<const float*, numChannels> in;
        for (size_t ch = 0; ch < numChannels; ++ch)
            in[ch] = input.getChannelPointer (ch) + start;
        for (size_t b = 0; b < numBands; ++b)
        {
            const auto& band = *bands[b];
            k[b] = { band.g, band.h, band.g + band.R2 };
            for (size_t ch = 0; ch < numChannels; ++ch)
            {
                z[b][ch] = band.states[ch];
                out[b][ch] = outputs[b].getChannelPointer (ch) + start;
            }
        }

        for (size_t i = 0; i < length; ++i)
            for (size_t b = 0; b < numBands; ++b)
                for (size_t ch = 0; ch < numChannels; ++ch)
                    out[b][ch][i] = step (k[b], z[b][ch], in[ch][i]);

        for (size_t b = 0; b < numBands; ++b)
            for (size_t ch = 0; ch < numChannels; ++ch)
                bands[b]->states[ch] = z[b][ch];
    }

    float sampleRate = 44100.0f;
    float reciprocalRate = 1.0f / 44100.0f;
    float targetFrequency = 500.0f;
    float g = 0.0f, h = 0.0f, R2 = 0.0f;
    std::array<State, maxChannels> states {};
    float currentFrequency = 0.0f;
    float glideCoefficient = 1.0e-4f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> levelRamp { 1.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> qRamp { 1.0f };
};
