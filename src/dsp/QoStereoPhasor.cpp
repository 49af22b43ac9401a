#include "dsp/QoStereoPhasor.h"

#include "dsp/QoPhaseRamp.h"

void QoStereoPhasor::process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const auto n = qoPhaseRamp::writableSamples (block, numSamples);
    if (n == 0)
        return;

    auto* left = block.getChannelPointer (0);

    if (increment.isSmoothing())
        qoPhaseRamp::writeRamping (left, n, phase, increment);
    else
        qoPhaseRamp::writeSteady (left, n, phase, increment.getTargetValue(), lanePhase, laneStep);

    if (phaseOffsetSmoothed.isSmoothing() || phaseOffsetSmoothed.getTargetValue() > 0.0f)
        for (int i = 0; i < n; ++i)
            left[i] = qoPhaseRamp::frac (left[i] + phaseOffsetSmoothed.getNextValue());

    if (block.getNumChannels() != 2)
        return;

    auto* right = block.getChannelPointer (1);

    if (stereoOffset.getTargetValue() != 0.0f)
        for (int i = 0; i < n; ++i)
            right[i] = qoPhaseRamp::frac (left[i] + stereoOffset.getNextValue());
    else
        juce::FloatVectorOperations::copy (right, left, n);
}
