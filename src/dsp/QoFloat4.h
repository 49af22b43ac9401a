#pragma once

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define QO_FLOAT4_SSE 1
#else
 #define QO_FLOAT4_SSE 0
#endif

/** A 4-lane single-precision register: the vector type of the phasors, the LFO waveform
    shaper and the oversampler. Plain lane loops that the compiler maps onto SSE
    or NEON where it can; the arithmetic of recursions, which it does not map, is written for
    SSE where that exists. Every operation is the lane-wise IEEE one, so the results are the
    same on every platform, which a wider native register (AVX) would not guarantee for the
    four-samples-per-step algorithms built on it. */
struct alignas (16) QoFloat4
{
    static constexpr int numLanes = 4;

    float lane[numLanes] {};

    static QoFloat4 broadcast (float value) noexcept
    {
        return { { value, value, value, value } };
    }

    /** (1, 2, 3, 4) × step: the offsets of four consecutive samples from a running value. */
    static QoFloat4 steps (float step) noexcept
    {
        return { { step, 2.0f * step, 3.0f * step, 4.0f * step } };
    }

    static QoFloat4 load (const float* source) noexcept
    {
        QoFloat4 r;
        std::memcpy (r.lane, source, sizeof (r.lane));
        return r;
    }

    void store (float* destination) const noexcept { std::memcpy (destination, lane, sizeof (lane)); }

    float operator[] (int index) const noexcept { return lane[index]; }

#if QO_FLOAT4_SSE
    __m128 get() const noexcept { return _mm_load_ps (lane); }
    static QoFloat4 from (__m128 v) noexcept
    {
        QoFloat4 r;
        _mm_store_ps (r.lane, v);
        return r;
    }

    friend QoFloat4 operator+ (const QoFloat4& a, const QoFloat4& b) noexcept { return from (_mm_add_ps (a.get(), b.get())); }
    friend QoFloat4 operator- (const QoFloat4& a, const QoFloat4& b) noexcept { return from (_mm_sub_ps (a.get(), b.get())); }
    friend QoFloat4 operator* (const QoFloat4& a, const QoFloat4& b) noexcept { return from (_mm_mul_ps (a.get(), b.get())); }
#else
    friend QoFloat4 operator+ (const QoFloat4& a, const QoFloat4& b) noexcept
    {
        QoFloat4 r;
        for (int i = 0; i < numLanes; ++i)
            r.lane[i] = a.lane[i] + b.lane[i];
        return r;
    }

    friend QoFloat4 operator- (const QoFloat4& a, const QoFloat4& b) noexcept
    {
        QoFloat4 r;
        for (int i = 0; i < numLanes; ++i)
            r.lane[i] = a.lane[i] - b.lane[i];
        return r;
    }

    friend QoFloat4 operator* (const QoFloat4& a, const QoFloat4& b) noexcept
    {
        QoFloat4 r;
        for (int i = 0; i < numLanes; ++i)
            r.lane[i] = a.lane[i] * b.lane[i];
        return r;
    }
#endif

    friend QoFloat4 operator+ (const QoFloat4& a, float b) noexcept { return a + broadcast (b); }

#if QO_FLOAT4_SSE
    /** Lane-wise std::min (a, b): b where b < a, else a (so a where they are unordered or equal,
        a zero's sign included), which is minps with b first. */
    friend QoFloat4 min (const QoFloat4& a, const QoFloat4& b) noexcept { return from (_mm_min_ps (b.get(), a.get())); }

    /** Subtracts 1 from every lane above 1, once; a lane of exactly 1 stays 1. This is the
        phasors' vector wrap, cheaper than a remainder and exact for steps up to a quarter cycle.
        Selected by a mask, not branched per lane: the phasors' recursions run through it. */
    friend QoFloat4 wrapAboveOne (const QoFloat4& a) noexcept
    {
        const auto v = a.get();
        const auto one = _mm_set1_ps (1.0f);
        const auto above = _mm_cmpgt_ps (v, one);
        return from (_mm_or_ps (_mm_and_ps (above, _mm_sub_ps (v, one)), _mm_andnot_ps (above, v)));
    }
#else
    friend QoFloat4 min (const QoFloat4& a, const QoFloat4& b) noexcept
    {
        QoFloat4 r;
        for (int i = 0; i < numLanes; ++i)
            r.lane[i] = std::min (a.lane[i], b.lane[i]);
        return r;
    }

    /** Subtracts 1 from every lane above 1, once; a lane of exactly 1 stays 1. This is the
        phasors' vector wrap, cheaper than a remainder and exact for steps up to a quarter cycle. */
    friend QoFloat4 wrapAboveOne (const QoFloat4& a) noexcept
    {
        QoFloat4 r;
        for (int i = 0; i < numLanes; ++i)
            r.lane[i] = a.lane[i] > 1.0f ? a.lane[i] - 1.0f : a.lane[i];
        return r;
    }
#endif
};
