#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Sample-rate reducer (sample and hold) for one or two channels. Each channel counts down a
    44100-unit period by its hold rate R (Hz, 100..44100) every sample and takes a new input
    sample when the count drops below 1, so a sample is held for 44100 / R output samples
    whatever the host rate. R glides to its target in integer steps over floor(max (rate, 8000)
    × 0.05) samples. A channel at rest at 44100 passes unchanged.

    Each channel keeps its own count, so stereo channels are held on the same grid. prepare is
    [message thread]; the rest [audio thread], never allocating. */
class QoSrr : public juce::dsp::ProcessorBase
{
public:
    static constexpr int fullRate = 44100;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the rate glides to their targets; clears the counts and held values. */
    void reset() override;

    /** Sets both channels' target hold rate in Hz. */
    void setRate (int hz) noexcept;

    /** The target hold rate of the first channel. */
    int getRate() const noexcept { return rates[0].target; }

private:
    /** A linear glide of integers: (target − current) / steps per step, the last step landing
        on the target. */
    struct IntGlide
    {
        int current = 2, target = 2, step = 0, remaining = 0, length = 0;

        void setTarget (int newTarget) noexcept;
        int next() noexcept;
        bool atRest() const noexcept { return remaining == 0; }
    };

    static constexpr size_t maxChannels = 2;

    double sampleRate = 44100.0;
    std::array<IntGlide, maxChannels> rates;
    std::array<int, maxChannels> counts {};
    std::array<float, maxChannels> held {};
};
