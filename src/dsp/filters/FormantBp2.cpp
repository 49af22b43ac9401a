#include "dsp/filters/FormantBp2.h"

#include "dsp/filters/QoFilterLimits.h"
#include "dsp/filters/QoSvfDesign.h"

#include <cmath>

void FormantBp2::prepare (double newSampleRate) noexcept
{
    sampleRate = std::max ((float) newSampleRate, QoFilterLimits::minDesignRate);
    reciprocalRate = 1.0f / sampleRate;
    levelRamp.reset ((int) std::floor (sampleRate * levelRampSeconds));
    qRamp.reset ((int) std::floor (sampleRate * qRampSeconds));
    s1.fill (0.0f);
    s2.fill (0.0f);
    qRamp.setTargetValue (preparedQ);
}

void FormantBp2::reset() noexcept
{
    levelRamp.setCurrentAndTargetValue (levelRamp.getTargetValue());
    qRamp.setCurrentAndTargetValue (qRamp.getTargetValue());
    s1.fill (0.0f);
    s2.fill (0.0f);
}

void FormantBp2::updateCoefficients() noexcept
{
    currentFrequency += (targetFrequency - currentFrequency) * glideCoefficient;
    const auto q = qRamp.getNextValue();

    // The rational tangent stays accurate (and finite) only below its pole at pi/2.
    const auto centre = std::min (currentFrequency, QoFilterLimits::nyquistGuard (sampleRate));
    g = juce::dsp::FastMathApproximations::tan (juce::MathConstants<float>::pi * centre * reciprocalRate);
    R2 = 1.0f / q;
    h = QoSvfDesign::damping (g, R2);
}

void FormantBp2::processBlock (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto numChannels = std::min ({ output.getNumChannels(), input.getNumChannels(), maxChannels });
    const auto numSamples = std::min (output.getNumSamples(), input.getNumSamples());

    for (size_t start = 0; start < numSamples; start += chunkLength)
    {
        updateCoefficients();
        const auto end = std::min (start + chunkLength, numSamples);

        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            const auto* in = input.getChannelPointer (ch);
            auto* out = output.getChannelPointer (ch);
            auto z1 = s1[ch], z2 = s2[ch];

            for (size_t i = start; i < end; ++i)
            {
                const auto hp = h * (in[i] - z1 * (g + R2) - z2);
                const auto bp = hp * g + z1;
                z1 = hp * g + bp;
                z2 = bp * g + (bp * g + z2);
                out[i] = bp;
            }

            s1[ch] = z1;
            s2[ch] = z2;
        }
    }

    output.multiplyBy (levelRamp);
}
