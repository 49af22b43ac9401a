#pragma once

#include "QoJuce.h"

#include <array>

/** Four-stage transistor-ladder filter with tanh saturation, in the manner of JUCE's
    `juce::dsp::LadderFilter`, with nine response modes (12, 18 and 24 dB slopes), a second
    channel whose cutoff can sit some octaves away, and cutoff changes that take effect at once.

    The owner writes `cutoff` (Hz) and `spread` (octaves) and calls `updateCutoffFreq` once per
    sub-block of at most 64 samples. Made for one or two channels; further channels are left
    untouched. Used with float only. All operations are [audio thread]. */
template <typename SampleType>
class QoLadderFilter
{
public:
    /** Response modes; 5 is never selected. */
    enum Mode : int
    {
        LPF12 = 0,
        HPF12 = 1,
        BPF12 = 2,
        LPF18 = 3,
        HPF18 = 4,
        LPF24 = 6,
        HPF24 = 7,
        BPF24 = 8
    };

    QoLadderFilter();

    /** Sets the rate-dependent scalers and ramp lengths, clears the state and snaps the ramps. */
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    /** Recomputes both channels' cutoff transforms from `cutoff` and `spread`. */
    void updateCutoffFreq() noexcept;

    /** Selects a response mode. The same mode again leaves everything as it is; a new one sets
        the tap mix and clears the state; a value outside the mode table is ignored. */
    void setMode (int newMode) noexcept;

    /** Resonance 0..1; the scaled resonance 0.1..1 ramps to it over 50 ms. */
    void setResonance (SampleType newResonance) noexcept;

    /** Drive 1 or more: the saturation's input gain and its compensating output gain. */
    void setDrive (SampleType newDrive) noexcept;

    /** A disabled filter passes its input unchanged. */
    void setEnabled (bool shouldBeEnabled) noexcept { enabled = shouldBeEnabled; }

    /** Clears every channel's state and snaps the ramps to their targets. */
    void reset() noexcept;

    /** Filters the block in place; a bypassed context or a disabled filter leaves it unchanged. */
    void process (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept;

    int getMode() const noexcept { return mode; }
    SampleType getResonance() const noexcept { return resonance; }
    SampleType getCutoffCeiling() const noexcept { return cutoffCeiling; }

    /** Channel 0 cutoff in Hz, written by the owner before `updateCutoffFreq`. */
    SampleType cutoff = SampleType (200);
    /** Channel 1 offset in signed octaves, written by the owner before `updateCutoffFreq`. */
    SampleType spread = SampleType (0);

private:
    static constexpr size_t maxChannels = 2;
    static constexpr size_t numStates = 5;
    static constexpr float outputGain = 1.2f;
    static constexpr float initialDrive = 1.2f;
    static constexpr float resonanceRampSeconds = 0.05f;
    static constexpr double twoPi = 6.2831855;

    using ChannelState = std::array<SampleType, numStates>;

    /** What a ladder step reads besides its channel's state, copied out of the members for a
        block so that the loop holds it in registers (the block's samples may alias members). */
    struct StepConstants
    {
        SampleType drive, drive2, gain, gain2, comp;
        std::array<SampleType, numStates> A;
    };

    /** Runs the first `numChannels` channels of the block side by side, sample by sample, with
        their states in registers; the resonance ramps once per sample whatever the count. */
    template <size_t numChannels>
    void processChannels (const juce::dsp::AudioBlock<SampleType>& block) noexcept;

    /** One ladder step of one channel with cutoff transform a1. */
    SampleType processSample (SampleType x, ChannelState& s, SampleType a1, SampleType scaledResonance,
                              const StepConstants& k) const noexcept;

    SampleType drive {}, drive2 {}, gain {}, gain2 {};
    SampleType comp = SampleType (0.5);
    SampleType cutoffCeiling = SampleType (22000);
    std::array<ChannelState, maxChannels> state {};
    std::array<SampleType, numStates> A {};
    // The cutoff transforms change without a ramp, so only their targets are kept.
    std::array<SampleType, maxChannels> cutoffTransformTarget {};
    juce::SmoothedValue<SampleType, juce::ValueSmoothingTypes::Linear> resonanceRamp { SampleType (0.1) };
    juce::dsp::LookupTableTransform<SampleType> saturationTable;
    SampleType resonance = SampleType (0);
    SampleType cutoffScaler = SampleType (-0.0062831854);
    int mode = LPF12;
    bool enabled = true;
};
