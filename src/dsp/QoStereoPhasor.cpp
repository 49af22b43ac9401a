/*
 * Writes a phase ramp into the first channel and a shifted copy of it into the second. The start
 * offset is added to channel 0 before channel 1 is derived, so both carry it. The phase and the
 * smoothers keep their state between blocks, so a block continues where the last one ended until
 * restart().
 */
#include "dsp/QoStereoPhasor.h"

#include "dsp/QoPhaseRamp.h"

#include <algorithm>
#include <cmath>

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

    if (phaseOffsetSmoothed.isSmoothing())
        for (int i = 0; i < n; ++i)
            left[i] = qoPhaseRamp::frac (left[i] + phaseOffsetSmoothed.getNextValue());
    else if (phaseOffsetSmoothed.getTargetValue() > 0.0f)
        qoPhaseRamp::writeFracOfSums (left, phaseOffsetSmoothed.getTargetValue(), left, n);

    if (block.getNumChannels() != 2)
        return;

    auto* right = block.getChannelPointer (1);

    // Channel 0 already holds finished phases, so a zero offset needs no wrapping. With an offset
    // of 0.25 a left phase of 0.9 becomes 0.15 on the right.
    if (stereoOffset.getTargetValue() == 0.0f)
        juce::FloatVectorOperations::copy (right, left, n);
    else if (stereoOffset.isSmoothing())
        for (int i = 0; i < n; ++i)
            right[i] = qoPhaseRamp::frac (left[i] + stereoOffset.getNextValue());
    else
        qoPhaseRamp::writeFracOfSums (left, stereoOffset.getTargetValue(), right, n);
}

void QoStereoPhasor::prepare (double ownerRate) noexcept
{
    // The lower limit keeps the division below finite for a zero or negative rate.
    sampleRate = (float) std::max (ownerRate, 1000.0);
    inverseSampleRate = 1.0f / sampleRate;
    increment.reset ((int) std::floor (sampleRate * rampTime));
    stereoOffset.reset ((int) std::floor (sampleRate * 0.01f));
    phaseOffsetSmoothed.reset ((int) std::floor (sampleRate * 0.01f));
    // At 44100 Hz and 120 bpm a beat is 44100 * 60 / 120 = 22050 samples.
    samplesPerBeat = sampleRate * 60.0f / bpm;
    restart();
    isPrepared = true;
}

void QoStereoPhasor::restart() noexcept
{
    phase = 0.0f;
    lanePhase = {};
    increment.setCurrentAndTargetValue (increment.getTargetValue());
    stereoOffset.setCurrentAndTargetValue (stereoOffset.getTargetValue());
    phaseOffsetSmoothed.setCurrentAndTargetValue (phaseOffsetSmoothed.getTargetValue());
}
