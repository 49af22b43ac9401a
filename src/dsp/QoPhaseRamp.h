#pragma once

#include "dsp/QoFloat4.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

/** The phase-ramp loops the phasors share. Every loop advances a running phase by a per-sample
    increment and writes one phase per sample; the steady loops write four samples per lane step
    and wrap lanes with wrapAboveOne, the per-sample tails and the ramping loops use the
    floating-point remainder. All of them run on the audio thread and allocate nothing. */
namespace qoPhaseRamp
{
using SmoothedFloat = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

/** std::fmod (x, 1), bit for bit: within 0..2, where the phase loops keep their phases, by one
    subtraction, which is exact there (so is the library's remainder), without its call. */
inline float frac (float x) noexcept
{
    if (x >= 0.0f && x < 2.0f)
        return x >= 1.0f ? x - 1.0f : x;
    return std::fmod (x, 1.0f);
}

/** out[i] = frac (in[i] + offset) for numSamples samples: four at a time in SSE lanes where
    those exist and the four sums lie within 0..2 (where frac is the same one subtraction), one by
    one elsewhere. out may be in. */
inline void writeFracOfSums (const float* in, float offset, float* out, int numSamples) noexcept
{
    int i = 0;
#if QO_FLOAT4_SSE
    const auto o = _mm_set1_ps (offset), one = _mm_set1_ps (1.0f);
    for (; i + QoFloat4::numLanes <= numSamples; i += QoFloat4::numLanes)
    {
        const auto x = _mm_add_ps (_mm_loadu_ps (in + i), o);
        const auto inRange = _mm_and_ps (_mm_cmpge_ps (x, _mm_setzero_ps()), _mm_cmplt_ps (x, _mm_set1_ps (2.0f)));
        if (_mm_movemask_ps (inRange) == 0xf)
            _mm_storeu_ps (out + i, _mm_sub_ps (x, _mm_and_ps (_mm_cmpge_ps (x, one), one)));
        else
            for (int k = i; k < i + QoFloat4::numLanes; ++k)
                out[k] = frac (in[k] + offset);
    }
#endif
    for (; i < numSamples; ++i)
        out[i] = frac (in[i] + offset);
}

/** Lane 3 of wrapAboveOne (broadcast (running) + step), the same two operations in scalar form:
    the steady loops carry it from one group of four to the next. Its wrap is a branch, taken
    once per cycle and predicted otherwise, so the recursion waits on one addition per group
    rather than on the lanes' compare, mask and shuffle. */
inline float nextRunning (float running, const QoFloat4& step) noexcept
{
    auto next = running + step[3];
    if (next > 1.0f)
        next -= 1.0f;
    return next;
}

/** Steady increment, no offset. Leaves phase in 0..1. */
inline void writeSteady (float* out, int numSamples, float& phase, float inc,
                         QoFloat4& lanePhase, QoFloat4& laneStep) noexcept
{
    // Locals, so that the stores to out need not be followed by reloads of the owner's fields.
    const auto step = QoFloat4::steps (inc);
    auto lanes = QoFloat4::broadcast (phase);
    auto running = phase;

    int i = 0;
    for (; i + QoFloat4::numLanes <= numSamples; i += QoFloat4::numLanes)
    {
        lanes = wrapAboveOne (QoFloat4::broadcast (running) + step);
        lanes.store (out + i);
        running = nextRunning (running, step);
    }

    for (; i < numSamples; ++i)
    {
        running += inc;
        out[i] = frac (running);
    }

    phase = running - std::floor (running);
    lanePhase = lanes;
    laneStep = step;
}

/** Steady increment with a phase offset added to the output only. Leaves phase in 0..1. */
inline void writeSteadyWithOffset (float* out, int numSamples, float& phase, float inc, float offset,
                                   QoFloat4& lanePhase, QoFloat4& laneStep) noexcept
{
    const auto step = QoFloat4::steps (inc);
    const auto offsets = QoFloat4::broadcast (offset);
    auto lanes = QoFloat4::broadcast (phase);
    auto running = phase;

    int i = 0;
    for (; i + QoFloat4::numLanes <= numSamples; i += QoFloat4::numLanes)
    {
        const auto wrapped = wrapAboveOne (QoFloat4::broadcast (running) + step);
        running = nextRunning (running, step);
        lanes = wrapAboveOne (wrapped + offsets);
        lanes.store (out + i);
    }

    for (; i < numSamples; ++i)
    {
        running += inc;
        out[i] = frac (offset + running);
    }

    phase = running - std::floor (running);
    lanePhase = lanes;
    laneStep = step;
}

/** Ramping increment, no offset: one sample at a time, the phase wrapped at every step. */
inline void writeRamping (float* out, int numSamples, float& phase, SmoothedFloat& increment) noexcept
{
    // Locals (the phase and a copy of the ramp), so that the stores to out need not be followed
    // by reloads of the owner's fields inside the recursion.
    auto ramp = increment;
    auto running = phase;
    for (int i = 0; i < numSamples; ++i)
    {
        running = frac (running + ramp.getNextValue());
        out[i] = running;
    }

    phase = running;
    increment = ramp;
}

/** Ramping increment with an offset: the phase is wrapped once at the end. */
inline void writeRampingWithOffset (float* out, int numSamples, float& phase, float offset,
                                    SmoothedFloat& increment) noexcept
{
    auto ramp = increment; // locals, as in writeRamping
    auto running = phase;
    for (int i = 0; i < numSamples; ++i)
    {
        running += ramp.getNextValue();
        out[i] = frac (offset + running);
    }

    phase = running - std::floor (running);
    increment = ramp;
}

/** The writable part of channel 0 of block for a request of numSamples: never past the block's
    end, 0 for an empty block or a request below 1. */
inline int writableSamples (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    if (numSamples < 1 || block.getNumChannels() == 0)
        return 0;

    return (int) std::min ((size_t) numSamples, block.getNumSamples());
}
} // namespace qoPhaseRamp
