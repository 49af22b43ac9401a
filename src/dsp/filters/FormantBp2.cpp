#include "dsp/filters/FormantBp2.h"

#include "dsp/QoSampleRoad.h"
#include "dsp/filters/QoFilterLimits.h"
#include "dsp/filters/QoSvfDesign.h"

#include <cmath>

void FormantBp2::prepare (double newSampleRate) noexcept
{
    sampleRate = std::max ((float) newSampleRate, QoFilterLimits::minDesignRate);
    reciprocalRate = 1.0f / sampleRate;
    levelRamp.reset ((int) std::floor (sampleRate * levelRampSeconds));
    qRamp.reset ((int) std::floor (sampleRate * qRampSeconds));
    states.fill ({});
    qRamp.setTargetValue (preparedQ);
}

void FormantBp2::reset() noexcept
{
    levelRamp.setCurrentAndTargetValue (levelRamp.getTargetValue());
    qRamp.setCurrentAndTargetValue (qRamp.getTargetValue());
    states.fill ({});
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
        const auto length = std::min (chunkLength, numSamples - start);

        // Copies of the coefficients, so that the loop holds them in registers; the two
        // channels run side by side.
        const auto gain = g, damping = h, feedback = g + R2;
        auto out = output.getSubsetChannelBlock (0, numChannels).getSubBlock (start, length);
        qoSampleRoad::runWithStates (input.getSubsetChannelBlock (0, numChannels).getSubBlock (start, length), out,
                                     states.data(), [=] (State& z, float x) noexcept
        {
            const auto hp = damping * (x - z[0] * feedback - z[1]);
            const auto bp = hp * gain + z[0];
            z[0] = hp * gain + bp;
            z[1] = bp * gain + (bp * gain + z[1]);
            return bp;
        });
    }

    output.multiplyBy (levelRamp);
}
