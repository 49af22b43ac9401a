#include "dsp/QoSimdPhasor.h"

#include "dsp/QoPhaseRamp.h"

#include <algorithm>
#include <cmath>

void QoSimdPhasor::process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const auto n = qoPhaseRamp::writableSamples (block, numSamples);
    if (n == 0)
        return;

    auto* out = block.getChannelPointer (0);

    if (oneShot)
    {
        if (increment.isSmoothing())
            writeOneShotRamping (out, n);
        else
            writeOneShot (out, n);
    }
    else if (increment.isSmoothing())
    {
        if (phaseOffset == 0.0f)
            qoPhaseRamp::writeRamping (out, n, phase, increment);
        else
            qoPhaseRamp::writeRampingWithOffset (out, n, phase, phaseOffset, increment);
    }
    else
    {
        if (phaseOffset == 0.0f)
            qoPhaseRamp::writeSteady (out, n, phase, increment.getTargetValue(), lanePhase, laneStep);
        else
            qoPhaseRamp::writeSteadyWithOffset (out, n, phase, increment.getTargetValue(), phaseOffset,
                                                lanePhase, laneStep);
    }
}

void QoSimdPhasor::setUp (double ownerRate, float incrementRampSeconds) noexcept
{
    sampleRate = (float) std::max (ownerRate, 1000.0);
    inverseSampleRate = 1.0f / sampleRate;
    increment.reset ((int) std::floor (sampleRate * incrementRampSeconds));
    samplesPerBeat = sampleRate * 60.0f / bpm;
    restart();
    isPrepared = true;
}

void QoSimdPhasor::restart() noexcept
{
    phase = 0.0f;
    lanePhase = {};
    increment.setCurrentAndTargetValue (increment.getTargetValue());
    oneShotDone = false;
}

// The phase stops at oneShotEnd; the offset shifts the output only, so with an offset the
// output stops at phaseOffset + oneShotEnd (adding an offset of 0 is exact).
void QoSimdPhasor::writeOneShot (float* out, int numSamples) noexcept
{
    const auto inc = increment.getTargetValue();
    laneStep = QoFloat4::steps (inc);
    lanePhase = QoFloat4::broadcast (phase);

    int i = 0;
    for (; i + QoFloat4::numLanes <= numSamples; i += QoFloat4::numLanes)
    {
        const auto running = min (QoFloat4::broadcast (phase) + laneStep, oneShotLimit);
        phase = running[3];
        lanePhase = running + phaseOffset;
        lanePhase.store (out + i);
    }

    for (; i < numSamples; ++i)
    {
        phase += inc;
        out[i] = std::min (phase, oneShotEnd) + phaseOffset;
    }

    if (phase >= oneShotEnd)
        oneShotDone = true;

    phase = std::min (phase, oneShotEnd);
}

// While the rate ramps the run is clamped but not reported as done; owners of one-shot runs
// use no rate ramp.
void QoSimdPhasor::writeOneShotRamping (float* out, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        phase = std::min (oneShotEnd, phase + increment.getNextValue());
        out[i] = phase + phaseOffset;
    }
}
