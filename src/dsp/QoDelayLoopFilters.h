#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>

/** The high-pass and the low-pass in a delay's feedback loop, for two channels: each sample
    goes through the high-pass, then the low-pass, each stage computing exactly what a
    QoTptOnePole<float> of its type computes (the same coefficient and state update, sample for
    sample). A run over both channels steps the four recursions side by side, so that they
    overlap; two filters run one after the other would each wait on its own recursion.
    Nothing here allocates. */
class QoDelayLoopFilters
{
public:
    static constexpr int numChannels = 2;

    /** One first-order TPT stage with a state per channel. */
    class Stage
    {
    public:
        /** The cutoff in Hz, below half the rate. [audio thread] */
        void setCutoffFrequency (float hz) noexcept
        {
            jassert (juce::isPositiveAndBelow (hz, (float) (sampleRate * 0.5)));
            cutoffFrequency = hz;
            update();
        }

        /** Takes the rate and clears the states. [message thread] */
        void prepare (double newSampleRate) noexcept
        {
            sampleRate = newSampleRate;
            update();
            reset();
        }

        /** [audio thread] */
        void reset() noexcept { states.fill (0.0f); }

        /** One sample's step on a state; returns the low-pass of x. */
        float lowPassStep (float& s, float x) const noexcept
        {
            const auto v = gain * (x - s);
            const auto y = v + s;
            s = y + v;
            return y;
        }

    private:
        friend class QoDelayLoopFilters;

        void update() noexcept
        {
            const auto g = (float) std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate);
            gain = g / (1 + g);
        }

        float gain = 0.0f;
        float cutoffFrequency = 1000.0f;
        double sampleRate = 44100.0;
        std::array<float, numChannels> states {};
    };

    QoDelayLoopFilters() { prepare (44100.0); }

    Stage highPass, lowPass;

    /** [message thread] */
    void prepare (double sampleRate) noexcept
    {
        highPass.prepare (sampleRate);
        lowPass.prepare (sampleRate);
    }

    /** One sample of a channel through both stages. [audio thread] */
    float processSample (int channel, float x) noexcept
    {
        const auto c = (size_t) channel;
        return step (highPass.states[c], lowPass.states[c], x);
    }

    /** n samples of the left and (unless null) the right channel through both stages, in
        place, each as processSample would. [audio thread] */
    void processRun (float* left, float* right, int n) noexcept
    {
        auto hL = highPass.states[0], lL = lowPass.states[0];
        if (right == nullptr)
        {
            for (int i = 0; i < n; ++i)
                left[i] = step (hL, lL, left[i]);
        }
        else
        {
            auto hR = highPass.states[1], lR = lowPass.states[1];
            for (int i = 0; i < n; ++i)
            {
                const auto xL = left[i], xR = right[i];
                left[i] = step (hL, lL, xL);
                right[i] = step (hR, lR, xR);
            }
            highPass.states[1] = hR;
            lowPass.states[1] = lR;
        }
        highPass.states[0] = hL;
        lowPass.states[0] = lL;
    }

private:
    float step (float& high, float& low, float x) const noexcept
    {
        const auto highPassed = x - highPass.lowPassStep (high, x);
        return lowPass.lowPassStep (low, highPassed);
    }
};
