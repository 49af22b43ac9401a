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

void QoSimdPhasor::prepare (double rate, double rampSeconds) noexcept
{
    sampleRate = std::max ((float) rate, 1000.0f);
    inverseSampleRate = 1.0f / sampleRate;
    samplesPerBeat = 60.0f * sampleRate / bpm;
    increment.reset ((int) std::floor (rate * rampSeconds)); // also snaps it to its target
    phase = 0.0f;
    isPrepared = true;
}

void QoSimdPhasor::setTempo (float newBpm) noexcept
{
    bpm = newBpm;
    samplesPerBeat = 60.0f * sampleRate / bpm;
}

double QoSimdPhasor::cyclesAtPosition (double ppq) const noexcept
{
    return ppq * (double) samplesPerBeat * (double) increment.getTargetValue();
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
    // Locals, so that the stores to out need not be followed by reloads of the members; the
    // running phase is lane 3 of the clamped lanes, carried as a scalar off the lanes' path.
    const auto inc = increment.getTargetValue();
    const auto step = QoFloat4::steps (inc);
    auto lanes = QoFloat4::broadcast (phase);
    auto running = phase;

    int i = 0;
    for (; i + QoFloat4::numLanes <= numSamples; i += QoFloat4::numLanes)
    {
        lanes = min (QoFloat4::broadcast (running) + step, oneShotLimit) + phaseOffset;
        lanes.store (out + i);
        running = std::min (running + step[3], oneShotEnd);
    }

    for (; i < numSamples; ++i)
    {
        running += inc;
        out[i] = std::min (running, oneShotEnd) + phaseOffset;
    }

    laneStep = step;
    lanePhase = lanes;
    phase = running;

    if (phase >= oneShotEnd)
        oneShotDone = true;

    phase = std::min (phase, oneShotEnd);
}

// While the rate ramps the run is clamped but not reported as done; owners of one-shot runs
// use no rate ramp.
void QoSimdPhasor::writeOneShotRamping (float* out, int numSamples) noexcept
{
    // Locals, as in the ramping phase loops.
    auto ramp = increment;
    auto running = phase;
    for (int i = 0; i < numSamples; ++i)
    {
        running = std::min (oneShotEnd, running + ramp.getNextValue());
        out[i] = running + phaseOffset;
    }

    phase = running;
    increment = ramp;
}
