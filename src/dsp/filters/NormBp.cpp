/*
 * Designs a band-pass with unity gain at its centre, its frequency and Q moved one step by each
 * updateCoefs() call.
 */
#include "dsp/filters/NormBp.h"

#include "dsp/filters/QoFilterLimits.h"

#include <cmath>

NormBp::NormBp() noexcept
{
    computeCoefs();
}

void NormBp::prepare (double newSampleRate) noexcept
{
    sampleRate = std::max ((float) newSampleRate, QoFilterLimits::minDesignRate);
    reciprocalRate = 1.0f / sampleRate;
    qRamp.reset ((int) std::floor (sampleRate * qRampSeconds));
    currentFrequency = 0.0f;
    smoothingCoefficient = preparedSmoothing;

    for (auto& channelState : state)
        channelState[0] = channelState[1] = 0.0f;
}

void NormBp::reset() noexcept
{
    qRamp.setCurrentAndTargetValue (qRamp.getTargetValue());
    currentFrequency = 0.0f;
}

void NormBp::updateCoefs() noexcept
{
    currentFrequency += (targetFrequency - currentFrequency) * smoothingCoefficient;
    // The result is dropped because computeCoefs() reads the ramp's current value, which lets the
    // constructor call it without advancing the ramp.
    qRamp.getNextValue();
    computeCoefs();
}

void NormBp::computeCoefs() noexcept
{
    // prepare() and reset() leave the frequency at 0, where K would be infinite, hence the lower
    // bound.
    const auto centre = juce::jlimit (minCentreHz, QoFilterLimits::nyquistGuard (sampleRate), currentFrequency);
    const auto K = 1.0f / std::tan (centre * juce::MathConstants<float>::pi * reciprocalRate);
    const auto iq = 1.0f / qRamp.getCurrentValue();
    // At a quarter of the sample rate K = 1; with Q = 1 that gives n = b0 = a2 = 1/3, b2 = −1/3
    // and a1 = 0.
    const auto n = 1.0f / (iq * K + 1.0f + K * K);

    coefs.b0 = iq * K * n;
    coefs.b1 = 0.0f;
    coefs.b2 = -iq * K * n;
    coefs.a1 = 2.0f * (1.0f - K * K) * n;
    coefs.a2 = (1.0f - iq * K + K * K) * n;
}
