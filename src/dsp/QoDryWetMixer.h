#pragma once

#include "dsp/QoDryDelay.h"

#include <juce_dsp/juce_dsp.h>

#include <cstdint>

/** Blends an FX unit's processed ("wet") block with the block that entered the unit ("dry"),
    both gains following a dry/wet mixing rule (numbered as juce::dsp::DryWetMixingRule) and
    gliding over linear ramps of `rampSeconds`. It behaves as juce::dsp::DryWetMixer except that
    the dry samples wait in a block the owner supplies (any capacity, positions wrapping modulo
    it), so every unit of a rack can share one scratch block.

    Per audio block the owner calls pushDrySamples (input) before processing and mixWetSamples
    (output) after, with the same sample count, which leaves the dry FIFO empty again. The
    memory behind the dry block belongs to the owner and must outlive those calls. */
template <typename SampleType>
class QoDryWetMixer
{
public:
    /** 0 copies the dry samples; otherwise they pass through a delay (QoDryDelay) of that
        capacity, whose delay is 0 until setWetLatency(). [message thread] */
    explicit QoDryWetMixer (int maximumWetLatencyInSamples);

    /** Takes the sample rate, prepares the dry delay line, then update() and reset(). Allocates
        the delay line; no dry storage. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Snaps both gains to their targets with ramps of floor (sampleRate × rampSeconds) steps,
        clears the delay line and empties the dry FIFO. [audio thread] */
    void reset() noexcept;

    /** Sets the gain ramp length in seconds and resets. [audio thread] */
    void setRampSeconds (float seconds) noexcept;

    /** Replaces the dry storage; the FIFO starts empty in it. [audio thread] */
    void setDryBlock (juce::dsp::AudioBlock<SampleType> newDryBlock) noexcept;

    /** Sets the wet proportion (clamped to 0..1) and moves the gain targets. [audio thread] */
    void setWetMixProportion (SampleType newWetMixProportion) noexcept;

    /** Delays the dry samples by the wet path's latency (fractional, held to [0, maximum]), so
        that a unit whose processing delays its signal mixes without a comb. No effect on a
        mixer made with a maximum of 0. [audio thread, or message thread before it runs] */
    void setWetLatency (SampleType wetLatencyInSamples) noexcept;

    /** Sets the mixing rule and moves the gain targets. [audio thread] */
    void setMixingRule (int newRule) noexcept;

    /** Stores as much of the dry block as fits, channel by channel up to the narrower of the two
        blocks. [audio thread] */
    void pushDrySamples (juce::dsp::AudioBlock<const SampleType> drySamples) noexcept;

    /** Scales the wet block by the wet gain and adds the stored dry samples, scaled by the dry
        gain, to its first samples, on the channels they were stored on. Fully wet and not
        gliding, it leaves the wet block as it is (a zero of either sign stays what it is, where
        adding 0 × dry would make it +0) and only reads the dry samples out. [audio thread] */
    void mixWetSamples (juce::dsp::AudioBlock<SampleType> wetSamples) noexcept;

    /** Recomputes the dry and wet gain targets from the proportion and the rule. [audio thread] */
    void update() noexcept;

    /** Whether either gain is still gliding to its target. [audio thread] */
    bool isRamping() const noexcept { return dryVolume.isSmoothing() || wetVolume.isSmoothing(); }

private:
    void storeSegment (juce::dsp::AudioBlock<const SampleType> input,
                       juce::dsp::AudioBlock<SampleType> storage) noexcept;
    /** Mixes the dry samples at the read position into the first channels of output. */
    void blendStored (juce::dsp::AudioBlock<SampleType> output, size_t dryChannels) noexcept;

    juce::SmoothedValue<SampleType, juce::ValueSmoothingTypes::Linear> dryVolume, wetVolume;
    QoDryDelay dryDelay;
    juce::dsp::AudioBlock<SampleType> dryBlock;
    SampleType mix = SampleType (1);
    int currentMixingRule = 0;
    double sampleRate = 44100.0;
    double rampSeconds = 0.05;
    std::uint64_t readPos = 0;
    std::uint64_t numReadable = 0;
    size_t storedChannels = 0; // channels every sample now in the FIFO was stored on
    int maximumWetLatencyInSamples = 0;
};
