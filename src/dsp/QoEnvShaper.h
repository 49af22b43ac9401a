#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** A transient (envelope) shaper. Two pairs of envelope followers run on the signed sum of the
    channels: the attack pair rises at two speeds and falls alike, the sustain pair rises alike
    and falls at two speeds. Each pair's difference, reference minus other, is a gain offset
    that follows the attack part or the sustain part of the signal; it scales a lightly smoothed
    copy of each channel that is added to the channel. The output is then raised by 1.1.

    The coefficients are per-sample values, the same at every sample rate. With both pairs
    neutral (equal coefficients) the pairs stay equal and the block is only multiplied by 1.1. */
class QoEnvShaper : public juce::dsp::ProcessorBase
{
public:
    /** The neutral attack coefficient (10^−1.5) and the neutral release multiplier
        (1 − 10^−4.5), each computed as its amount's law gives it at 0.5, so that neutral
        amounts leave both members of a pair bit for bit alike. */
    static const float neutralAttack;
    static const float neutralRelease;

    /** Sizes the scratch for two channels of the spec's maximum block, then resets. Allocates.
        [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Shapes channels 0 and 1 of the block in place; longer blocks than prepared for run in
        pieces. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the scratch, both follower pairs and the smoothers. [audio thread] */
    void reset() override;

    /** Attack amount p in 0..1 (0.5 neutral): above 0.5 the second follower rises more slowly
        (10^(1 − 5p)), below it the reference does (10^(5p − 4)), so transients are raised or
        lowered. [audio thread] */
    void setAttackAmount (float p) noexcept;

    /** Sustain amount q in 0..1 (0.5 neutral): above 0.5 the second follower falls faster
        (1 − 10^(2.7q − 5.85)), below it the reference does (1 − 10^(−2.7q − 3.15)), so the
        sustain is raised or lowered. [audio thread] */
    void setSustainAmount (float q) noexcept;

    const std::array<float, 2>& getAttackCoefficients() const noexcept { return attackCoefs; }
    const std::array<float, 2>& getSustainReleases() const noexcept { return sustainReleases; }

private:
    static constexpr int maxChannels = 2;

    void processPiece (juce::dsp::AudioBlock<float> block, size_t start, int n) noexcept;

    std::array<float, 2> attackPair {}, sustainPair {};
    std::array<float, 2> attackCoefs { neutralAttack, neutralAttack };
    std::array<float, 2> sustainReleases { neutralRelease, neutralRelease };
    std::array<float, maxChannels> smootherStates {};
    juce::AudioBuffer<float> scratch; // the side chain
};
