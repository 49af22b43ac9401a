#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

/** Phase ramp that runs forwards or, for a negative frequency, backwards; each output sample is
    the phase before that sample's step. The magnitude of the frequency glides over the ramp
    length of `smoothedFrequency`. Owners call prepare() from their own prepare and set
    `phase` = 0. */
template <typename SampleType>
class BiPhasor
{
public:
    using SmoothedSample = juce::SmoothedValue<SampleType, juce::ValueSmoothingTypes::Linear>;

    BiPhasor() = default;

    /** Takes the sample rate: `inverseSampleRate` = 1 / max (rate, 1000), a frequency glide of
        10 ms (floor (rate × 0.01) steps in single precision: 440 at 44.1 kHz, 479 at 48 kHz)
        and the increment of the present frequency. [message thread] */
    void prepare (SampleType rate) noexcept
    {
        sampleRate = rate;
        inverseSampleRate = SampleType (1) / std::max (rate, SampleType (1000));
        smoothedFrequency.reset ((int) std::floor (rate * SampleType (0.01f)));
        absIncrement = std::abs (frequency) * inverseSampleRate;
    }

    /** Sets the signed frequency in Hz; its magnitude becomes the target of the glide.
        [audio thread] */
    void setFrequency (SampleType hz) noexcept
    {
        frequency = hz;
        reverse = hz < 0;
        smoothedFrequency.setTargetValue (std::abs (hz));
        absIncrement = std::abs (hz) * inverseSampleRate;
    }

    /** Writes the output block's sample count of phases into its channel 0 and copies them to
        channel 1 when the block has exactly two channels. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
    {
        auto& block = context.getOutputBlock();
        if (block.getNumChannels() == 0)
            return;

        const auto n = block.getNumSamples();
        auto* out = block.getChannelPointer (0);
        const SampleType direction = reverse ? SampleType (-1) : SampleType (1);

        if (smoothedFrequency.isSmoothing())
        {
            for (size_t i = 0; i < n; ++i)
            {
                const auto f = smoothedFrequency.getNextValue();
                out[i] = phase;
                phase = wrap (phase + direction * f * inverseSampleRate);
            }
        }
        else
        {
            for (size_t i = 0; i < n; ++i)
            {
                out[i] = phase;
                phase = wrap (phase + direction * absIncrement);
            }
        }

        if (block.getNumChannels() == 2)
            juce::FloatVectorOperations::copy (block.getChannelPointer (1), out, n);
    }

    SampleType sampleRate = SampleType (44100);
    SampleType inverseSampleRate = SampleType (1) / SampleType (44100);
    SampleType phase = 0;
    SampleType frequency = 0; // signed, Hz
    SampleType absIncrement = 0;
    bool reverse = false;
    SmoothedSample smoothedFrequency; // |frequency|

private:
    // A phase of exactly 1 stays 1, as the forward step leaves it.
    static SampleType wrap (SampleType p) noexcept
    {
        if (p > 1)
        {
            while (p > 1)
                p -= 1;
        }
        else
        {
            while (p < 0)
                p += 1;
        }
        return p;
    }
};
