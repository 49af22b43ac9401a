#pragma once

#include "dsp/QoFloat4.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace qoLfo
{
/** A twin of juce::dsp::LookupTableTransform<float> that computes exactly what it computes (the
    same table, clamping, index and interpolation, sample for sample), with a block form that
    runs four samples per step in SSE lanes: the framework's has only a per-sample form, which
    the LFO shapes and windows of the modulation cores paid for every sample and channel.
    initialise() allocates; the rest never does. */
class ShapeTable
{
public:
    /** Tabulates fn at numPoints (at least 2) points from minInput to maxInput. [message thread] */
    void initialise (const std::function<float (float)>& fn, float minInput, float maxInput, size_t numPoints)
    {
        jassert (maxInput > minInput && numPoints > 1);
        minInputValue = minInput;
        maxInputValue = maxInput;
        scaler = (float) (numPoints - 1) / (maxInput - minInput);
        offset = -minInput * scaler;

        data.resize (numPoints + 1); // one guard point, as the framework's table keeps
        for (size_t i = 0; i < numPoints; ++i)
            data[i] = fn (juce::jlimit (minInput, maxInput, juce::jmap ((float) i, 0.0f, (float) (numPoints - 1), minInput, maxInput)));
        data[numPoints] = data[numPoints - 1];
    }

    /** [any thread] */
    float processSample (float value) const noexcept
    {
        const auto index = scaler * juce::jlimit (minInputValue, maxInputValue, value) + offset;
        const auto i = (unsigned int) index;
        const auto f = index - (float) i;
        const auto x0 = data[i], x1 = data[i + 1];
        return x0 + f * (x1 - x0);
    }

    /** out[i] = processSample (in[i]) for n samples; out may be in. [any thread] */
    void process (const float* in, float* out, size_t n) const noexcept
    {
        size_t i = 0;
#if QO_FLOAT4_SSE
        const auto lo = _mm_set1_ps (minInputValue), hi = _mm_set1_ps (maxInputValue);
        for (; i + 4 <= n; i += 4)
        {
            const auto v = _mm_loadu_ps (in + i);
            // jlimit's order of comparisons, so that a NaN passes through both.
            const auto below = _mm_cmplt_ps (v, lo), above = _mm_cmplt_ps (hi, v);
            auto clamped = _mm_or_ps (_mm_and_ps (above, hi), _mm_andnot_ps (above, v));
            clamped = _mm_or_ps (_mm_and_ps (below, lo), _mm_andnot_ps (below, clamped));
            const auto index = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (scaler), clamped), _mm_set1_ps (offset));
            if (_mm_movemask_ps (_mm_cmpord_ps (index, index)) != 0xf)
                break; // a NaN lane: the rest one by one

            const auto whole = _mm_cvttps_epi32 (index);
            const auto f = _mm_sub_ps (index, _mm_cvtepi32_ps (whole));
            alignas (16) int k[4];
            _mm_store_si128 ((__m128i*) k, whole);
            const auto x0 = _mm_setr_ps (data[(size_t) k[0]], data[(size_t) k[1]], data[(size_t) k[2]], data[(size_t) k[3]]);
            const auto x1 = _mm_setr_ps (data[(size_t) k[0] + 1], data[(size_t) k[1] + 1], data[(size_t) k[2] + 1], data[(size_t) k[3] + 1]);
            _mm_storeu_ps (out + i, _mm_add_ps (x0, _mm_mul_ps (f, _mm_sub_ps (x1, x0))));
        }
#endif
        for (; i < n; ++i)
            out[i] = processSample (in[i]);
    }

private:
    std::vector<float> data { 0.0f, 0.0f };
    float minInputValue = 0.0f, maxInputValue = 1.0f, scaler = 0.0f, offset = 0.0f;
};

/** values[i] = max (widthMs · values[i] + baseMs, 1) · samplesPerMs for n samples: LFO values
    into delay times in samples, floored at 1 ms, for a steady base delay. Four samples per step in
    SSE lanes where those exist (the same operations in the same order), as the compiler leaves
    the floor to a branch per sample. [audio thread] */
inline void toDelayTimes (float* values, size_t n, float widthMs, float baseMs, float samplesPerMs) noexcept
{
    size_t i = 0;
#if QO_FLOAT4_SSE
    const auto width = _mm_set1_ps (widthMs), base = _mm_set1_ps (baseMs), one = _mm_set1_ps (1.0f), scale = _mm_set1_ps (samplesPerMs);
    for (; i + 4 <= n; i += 4)
    {
        const auto sum = _mm_add_ps (_mm_mul_ps (width, _mm_loadu_ps (values + i)), base);
        // 1 > sum ? 1 : sum, which is std::max (sum, 1.0f), a NaN sum kept.
        _mm_storeu_ps (values + i, _mm_mul_ps (_mm_max_ps (one, sum), scale));
    }
#endif
    for (; i < n; ++i)
        values[i] = std::max (widthMs * values[i] + baseMs, 1.0f) * samplesPerMs;
}

/** Turns every channel of a block of phases (0..1) into LFO values through a shape table, then
    scales each sample position of all channels by one step of the depth ramp, which the
    channels share. [audio thread] */
inline void shapeAndScale (juce::dsp::AudioBlock<float> block, const ShapeTable& shape,
                           juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& depth) noexcept
{
    const auto channels = block.getNumChannels();
    const auto n = block.getNumSamples();

    for (size_t c = 0; c < channels; ++c)
        shape.process (block.getChannelPointer (c), block.getChannelPointer (c), n);

    // A steady depth scales every sample alike, which lets the loop run in lanes.
    if (! depth.isSmoothing())
    {
        const auto d = depth.getTargetValue();
        for (size_t c = 0; c < channels; ++c)
        {
            auto* p = block.getChannelPointer (c);
            for (size_t i = 0; i < n; ++i)
                p[i] *= d;
        }
        return;
    }

    for (size_t i = 0; i < n; ++i)
    {
        const auto d = depth.getNextValue();
        for (size_t c = 0; c < channels; ++c)
            block.getChannelPointer (c)[i] *= d;
    }
}
} // namespace qoLfo
