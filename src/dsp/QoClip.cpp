#include "dsp/QoClip.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

namespace
{
/** Antiderivative of the hard clip to ±1. */
double clipIntegral (double x) noexcept
{
    if (x > 1.0)
        return x - 0.5;
    if (x < -1.0)
        return -0.5 - x;
    return 0.5 * x * x;
}

#if defined(__SSE2__) || defined(_M_X64)
/** clipIntegral () of both lanes, to the bit: beyond ±1 both of its branches are |x| − 0.5. */
__m128d clipIntegrals (__m128d x) noexcept
{
    const auto magnitude = _mm_andnot_pd (_mm_set1_pd (-0.0), x);
    const auto beyond = _mm_cmpgt_pd (magnitude, _mm_set1_pd (1.0));
    const auto outside = _mm_sub_pd (magnitude, _mm_set1_pd (0.5));
    const auto inside = _mm_mul_pd (_mm_mul_pd (_mm_set1_pd (0.5), x), x);
    return _mm_or_pd (_mm_and_pd (beyond, outside), _mm_andnot_pd (beyond, inside));
}
#endif
} // namespace

float QoClip::curve (int curveMode, float x) noexcept
{
    switch (curveMode)
    {
        case 1: return x / std::sqrt (1.0f + x * x);
        case 2:
        {
            const auto c = juce::jlimit (-1.0f, 1.0f, x);
            return c - c * c * c * 0.33333334f;
        }
        case 3: return 0.9f * std::sin (juce::jlimit (-3.236068f, 3.236068f, 1.570796f * x));
        default: return x;
    }
}


void QoClip::hardClip (float* samples, size_t n, float& previous) const noexcept
{
    auto p = (double) previous;
    size_t i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // Two samples to a register: each output needs only its input and the one before (whose
    // integral the previous pair computed), so the lanes are independent; every step is the
    // scalar form's IEEE operation in double.
    const auto signBit = _mm_set1_pd (-0.0);
    auto previousPair = _mm_set1_pd (p);
    auto previousIntegrals = clipIntegrals (previousPair);
    for (; i + 2 <= n; i += 2)
    {
        const auto x = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (samples + i))));
        const auto integrals = clipIntegrals (x);
        const auto difference = _mm_sub_pd (x, _mm_shuffle_pd (previousPair, x, 1));
        const auto near = _mm_cmplt_pd (_mm_andnot_pd (signBit, difference), _mm_set1_pd (1.0e-7));
        const auto clipped = _mm_min_pd (_mm_set1_pd (1.0), _mm_max_pd (_mm_set1_pd (-1.0), x));
        const auto smoothed = _mm_div_pd (_mm_sub_pd (integrals, _mm_shuffle_pd (previousIntegrals, integrals, 1)), difference);
        const auto y = _mm_or_pd (_mm_and_pd (near, clipped), _mm_andnot_pd (near, smoothed));
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (samples + i), _mm_castps_si128 (_mm_cvtpd_ps (y)));
        previousPair = x;
        previousIntegrals = integrals;
    }
    p = _mm_cvtsd_f64 (_mm_unpackhi_pd (previousPair, previousPair));
#endif
    for (; i < n; ++i)
    {
        const auto x = (double) samples[i];
        // Nearly equal neighbours would divide by almost nothing: clip directly.
        samples[i] = std::abs (x - p) < 1.0e-7 ? (float) juce::jlimit (-1.0, 1.0, x)
                                                : (float) ((clipIntegral (x) - clipIntegral (p)) / (x - p));
        p = x;
    }
    previous = (float) p;
}

void QoClip::shape (juce::dsp::AudioBlock<float> oversampled) noexcept
{
    const auto n = oversampled.getNumSamples();
    for (size_t ch = 0; ch < oversampled.getNumChannels(); ++ch)
    {
        auto* samples = oversampled.getChannelPointer (ch);
        if (mode == 0)
            hardClip (samples, n, previousInput[ch]);
        else if (mode >= 1 && mode <= 3)
            curves (samples, n);
    }
}

void QoClip::curves (float* samples, size_t n) const noexcept
{
    size_t i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // The soft and cubic curves four samples to a register, each lane curve ()'s operations in
    // its order (the square root is exactly rounded in both; the hold to ±1 as max, then min).
    if (mode == 1 || mode == 2)
    {
        const auto one = _mm_set1_ps (1.0f);
        for (; i + 4 <= n; i += 4)
        {
            const auto x = _mm_loadu_ps (samples + i);
            __m128 y;
            if (mode == 1)
            {
                y = _mm_div_ps (x, _mm_sqrt_ps (_mm_add_ps (one, _mm_mul_ps (x, x))));
            }
            else
            {
                const auto c = _mm_min_ps (one, _mm_max_ps (_mm_set1_ps (-1.0f), x));
                y = _mm_sub_ps (c, _mm_mul_ps (_mm_mul_ps (_mm_mul_ps (c, c), c), _mm_set1_ps (0.33333334f)));
            }
            _mm_storeu_ps (samples + i, y);
        }
    }
#endif
    for (; i < n; ++i)
        samples[i] = curve (mode, samples[i]);
}
