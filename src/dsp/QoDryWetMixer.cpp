#include "dsp/QoDryWetMixer.h"

#include <algorithm>
#include <cmath>

template <typename SampleType>
QoDryWetMixer<SampleType>::QoDryWetMixer (int maximumWetLatency)
    : dryDelay (maximumWetLatency),
      maximumWetLatencyInSamples (maximumWetLatency)
{
    update();
    reset();
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    dryDelay.prepare (spec.numChannels);
    update();
    reset();
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::reset() noexcept
{
    dryVolume.reset (sampleRate, rampSeconds);
    wetVolume.reset (sampleRate, rampSeconds);
    dryDelay.reset();
    readPos = 0;
    numReadable = 0;
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::setRampSeconds (float seconds) noexcept
{
    rampSeconds = (double) seconds;
    reset();
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::setDryBlock (juce::dsp::AudioBlock<SampleType> newDryBlock) noexcept
{
    // Positions of the old storage mean nothing in the new one, and a read position beyond a
    // smaller capacity would read past its end.
    dryBlock = newDryBlock;
    readPos = 0;
    numReadable = 0;
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::setWetMixProportion (SampleType newWetMixProportion) noexcept
{
    mix = juce::jlimit (SampleType (0), SampleType (1), newWetMixProportion);
    update();
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::setWetLatency (SampleType wetLatencyInSamples) noexcept
{
    if (maximumWetLatencyInSamples > 0)
        dryDelay.setDelay ((float) wetLatencyInSamples);
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::setMixingRule (int newRule) noexcept
{
    currentMixingRule = newRule;
    update();
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::update() noexcept
{
    using Rule = juce::dsp::DryWetMixingRule;
    constexpr double halfPi = juce::MathConstants<double>::halfPi;
    const auto m = (double) mix;
    SampleType dry, wet;

    switch (currentMixingRule)
    {
        case (int) Rule::linear:
            dry = SampleType (1) - mix;
            wet = mix;
            break;
        case (int) Rule::balanced:
            dry = SampleType (2) * std::min (SampleType (0.5), SampleType (1) - mix);
            wet = SampleType (2) * std::min (SampleType (0.5), mix);
            break;
        case (int) Rule::sin3dB:
            dry = (SampleType) std::sin (halfPi * (1.0 - m));
            wet = (SampleType) std::sin (halfPi * m);
            break;
        case (int) Rule::sin4p5dB:
            dry = (SampleType) std::pow (std::sin (halfPi * (1.0 - m)), 1.5);
            wet = (SampleType) std::pow (std::sin (halfPi * m), 1.5);
            break;
        case (int) Rule::sin6dB:
            dry = (SampleType) std::pow (std::sin (halfPi * (1.0 - m)), 2.0);
            wet = (SampleType) std::pow (std::sin (halfPi * m), 2.0);
            break;
        case (int) Rule::squareRoot3dB:
            dry = std::sqrt (SampleType (1) - mix);
            wet = std::sqrt (mix);
            break;
        case (int) Rule::squareRoot4p5dB:
            dry = (SampleType) std::pow (std::sqrt (1.0 - m), 1.5);
            wet = (SampleType) std::pow (std::sqrt (m), 1.5);
            break;
        default:
            dry = std::min (SampleType (0.5), SampleType (1) - mix);
            wet = std::min (SampleType (0.5), mix);
            break;
    }

    dryVolume.setTargetValue (dry);
    wetVolume.setTargetValue (wet);
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::pushDrySamples (juce::dsp::AudioBlock<const SampleType> drySamples) noexcept
{
    const auto capacity = (std::uint64_t) dryBlock.getNumSamples();
    if (capacity == 0)
        return;

    const auto writePos = (readPos + numReadable) % capacity;
    const auto n = std::min (capacity - numReadable, (std::uint64_t) drySamples.getNumSamples());
    const auto channels = std::min (dryBlock.getNumChannels(), drySamples.getNumChannels());
    const auto first = std::min (n, capacity - writePos);

    if (channels > 0)
    {
        auto storage = dryBlock.getSubsetChannelBlock (0, channels);
        auto input = drySamples.getSubsetChannelBlock (0, channels);

        if (first > 0)
            storeSegment (input.getSubBlock (0, (size_t) first), storage.getSubBlock ((size_t) writePos, (size_t) first));
        if (n > first)
            storeSegment (input.getSubBlock ((size_t) first, (size_t) (n - first)), storage.getSubBlock (0, (size_t) (n - first)));
    }

    // A narrower push leaves the other storage channels holding stale samples (possibly another
    // unit's dry signal in a shared block); they must not be mixed in.
    storedChannels = numReadable == 0 ? channels : std::min (storedChannels, channels);
    numReadable += n;
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::storeSegment (juce::dsp::AudioBlock<const SampleType> input,
                                              juce::dsp::AudioBlock<SampleType> storage) noexcept
{
    if (maximumWetLatencyInSamples == 0)
    {
        storage.copyFrom (input);
        return;
    }

    // The delay serves only the channels it was prepared for; any further channel (or every
    // channel before prepare) is stored as a plain copy.
    const auto delayed = std::min (storage.getNumChannels(), dryDelay.getNumChannels());

    dryDelay.process (input.getSubsetChannelBlock (0, delayed), storage.getSubsetChannelBlock (0, delayed));

    if (storage.getNumChannels() > delayed)
    {
        const auto rest = storage.getNumChannels() - delayed;
        storage.getSubsetChannelBlock (delayed, rest).copyFrom (input.getSubsetChannelBlock (delayed, rest));
    }
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::mixWetSamples (juce::dsp::AudioBlock<SampleType> wetSamples) noexcept
{
    // Fully wet and not gliding (every unit at its default mix): the wet samples would be scaled
    // by 1 and the dry ones added scaled by 0, which leaves every finite wet sample's value as
    // it is; the FIFO still moves on.
    const auto fullyWet = ! isRamping() && wetVolume.getTargetValue() == SampleType (1)
                          && dryVolume.getTargetValue() == SampleType (0);

    const auto capacity = (std::uint64_t) dryBlock.getNumSamples();
    const auto n = capacity == 0 ? std::uint64_t (0) : std::min (numReadable, (std::uint64_t) wetSamples.getNumSamples());
    const auto channels = std::min (storedChannels, wetSamples.getNumChannels());

    if (! fullyWet)
    {
        const auto blended = channels > 0 ? (size_t) n : size_t (0);
        blendStored (wetSamples.getSubBlock (0, blended), channels);
        // The wet gain carries on over the samples no dry sample reaches.
        wetSamples.getSubBlock (blended).multiplyBy (wetVolume);
    }

    if (capacity == 0)
        return;

    readPos = (readPos + n) % capacity;
    numReadable -= n;
}

template <typename SampleType>
void QoDryWetMixer<SampleType>::blendStored (juce::dsp::AudioBlock<SampleType> output, size_t dryChannels) noexcept
{
    // One pass for the framework mixer's three (scale the wet block, scale the dry samples, add
    // them): wet × wet gain, plus dry × dry gain on the stored channels, each gain stepping once
    // per sample across all channels, so every value is the one the three passes give. Steady
    // gains, the usual case, leave plain runs the compiler vectorises.
    const auto n = output.getNumSamples();
    const auto channels = output.getNumChannels();
    const auto capacity = (size_t) dryBlock.getNumSamples();
    const auto steady = ! wetVolume.isSmoothing() && ! dryVolume.isSmoothing();
    const auto wetGain = wetVolume.getTargetValue(), dryGain = dryVolume.getTargetValue();

    for (size_t done = 0; done < n;)
    {
        const auto position = (size_t) ((readPos + done) % capacity);
        const auto run = std::min (n - done, capacity - position);

        if (steady)
        {
            for (size_t ch = 0; ch < channels; ++ch)
            {
                auto* out = output.getChannelPointer (ch) + done;
                if (ch >= dryChannels)
                {
                    juce::FloatVectorOperations::multiply (out, wetGain, run);
                    continue;
                }
                const auto* dry = dryBlock.getChannelPointer (ch) + position;
                for (size_t i = 0; i < run; ++i)
                    out[i] = out[i] * wetGain + dry[i] * dryGain;
            }
        }
        else
        {
            for (size_t i = 0; i < run; ++i)
            {
                const auto wet = wetVolume.getNextValue();
                const auto dry = dryVolume.getNextValue();
                for (size_t ch = 0; ch < dryChannels; ++ch)
                {
                    auto& out = output.getChannelPointer (ch)[done + i];
                    out = out * wet + dryBlock.getChannelPointer (ch)[position + i] * dry;
                }
                for (size_t ch = dryChannels; ch < channels; ++ch)
                    output.getChannelPointer (ch)[done + i] *= wet;
            }
        }
        done += run;
    }
}

template class QoDryWetMixer<float>;
