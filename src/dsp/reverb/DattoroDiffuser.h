#pragma once

#include "dsp/filters/QoTptOnePole.h"
#include "dsp/reverb/ReverbDelays.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Input stage of the plate reverb: pre-delay, a 12 kHz low-pass and four series all-pass
    diffusers (139, 107, 379 and 277 samples; gains 0.75, 0.75, 0.625, 0.625) on a mono sum.
    A stereo block is summed into its left channel ((L + R) · 0.707), processed, and copied to
    the right channel.

    The owner writes `preDelayParam` and the target of `preDelaySmoother` (in samples) between
    blocks; a steady pre-delay runs block-wise, a moving one per sample over a 0.03 s ramp. */
class DattoroDiffuser : public juce::dsp::ProcessorBase
{
public:
    static constexpr std::array<int, 4> diffuserLengths { 139, 107, 379, 277 };
    static constexpr double maxPreDelaySeconds = 0.52;

    /** [message thread] */
    DattoroDiffuser();

    /** Sizes the pre-delay (0.52 s) and the all-passes for the rate, then reset().
        [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** One or two channels, in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the low-pass and the all-passes and snaps the pre-delay ramp; the pre-delay line
        keeps its contents. [audio thread] */
    void reset() override;

    int getDiffuserLength (size_t index) const noexcept { return diffusers[index].getDelaySamples(); }

    float sampleRateF = 44100.0f;
    float preDelayParam = 0.01f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> preDelaySmoother;
    std::array<bool, 5> bypassed {}; // low-pass, then the four all-passes

private:
    static constexpr float stereoSumGain = 0.707f;
    static constexpr float lowPassHz = 12000.0f;
    static constexpr double preDelayRampSeconds = 0.03;

    void runPreDelay (float* x, size_t n) noexcept;

    QoTptOnePole<float> lowPass;
    std::array<APF_For_Reverb, 4> diffusers;
    QoReverbRing preDelay;
};
