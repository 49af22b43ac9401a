#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>

/** Amplitude envelope of a block of audio, with separate smoothing for a rising and a falling
    input. The owner sets the coefficients and the input gain every block. */
class EnvFollower
{
public:
    EnvFollower() = default;

    /** Takes the sample rate and allocates a zeroed one-channel work block of the maximum block
        size, freeing any previous one. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Writes the envelope of input into channel 0 of output: the input (left, or with two
        channels (left + right) · 0.707), times inputGain, rectified, then smoothed per sample.
        Processes numSamples, but no more than the work block, the input and the output hold;
        later output samples are left alone. [audio thread] */
    void processBlock (juce::dsp::AudioBlock<float>& input, juce::dsp::AudioBlock<float>& output,
                       int numInputChannels, int numSamples) noexcept;

    /** The envelope of one channel whose samples source (i) computes inside the smoothing loop,
        so that a recursion of the owner's overlaps the smoothing's: each sample times inputGain
        where that is not 1, rectified and smoothed, the same as processBlock does to one
        channel. Writes numSamples to out. [audio thread] */
    template <typename Source>
    void followSamples (Source&& source, float* out, int numSamples) noexcept
    {
        // Locals, so that the stores to out need not be followed by reloads of the members.
        const auto gain = inputGain, attack = attackCoef, release = releaseCoef;
        const auto gained = gain != 1.0f;
        auto y = envelope;
        for (int i = 0; i < numSamples; ++i)
        {
            auto x = source (i);
            if (gained)
                x *= gain;
            y = smooth (y, std::abs (x), attack, release);
            out[i] = y;
        }
        envelope = y;
    }

    /** One step of the smoothing from y towards a rectified sample x: with the attack
        coefficient while x is above y, the release coefficient otherwise. */
    static float smooth (float y, float x, float attack, float release) noexcept
    {
        const auto c = y < x ? attack : release;
        return x + c * (y - x);
    }

    float sampleRate = 44100.0f;
    float attackCoef = 0.0f;  // 0 follows a rising input at once; towards 1 slower
    float releaseCoef = 0.0f; // the same for a falling input
    float envelope = 0.0f;
    float inputGain = 1.0f;   // linear

private:
    juce::HeapBlock<char> workMemory;
    juce::dsp::AudioBlock<float> workBlock;
};
