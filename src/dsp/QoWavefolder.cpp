/*
 * Folds oversampled audio with three polynomial passes behind a clamp that keeps them bounded. For
 * each group, shape() draws one gain from the channel's glide and hands four samples to foldFour()
 * or a single one to fold(). Both must give the same result, so a change to one belongs in the
 * other. setFold() only moves the glide targets, and resetStage() jumps to them.
 */
#include "dsp/QoWavefolder.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

namespace wavefolder
{
constexpr double glideSeconds = 0.05;
constexpr double minRate = 8000.0;
constexpr float inputScale = -0.9671f;
constexpr float boundedLimit = 1.25f;
} // namespace wavefolder

QoWavefolder::QoWavefolder()
    : foldTable ([] (float x) { return std::pow (x, 1.3f); }, 0.0f, 1.0f, 128)
{
}

void QoWavefolder::prepareStage (const juce::dsp::ProcessSpec& spec)
{
    const auto rate = std::max (spec.sampleRate, wavefolder::minRate);
    // The length is counted in steps, which shape() takes per group: 48000 Hz gives 2400 steps, or
    // 9600 oversampled samples in groups of four.
    for (auto& g : folds)
        g.reset ((int) std::floor (rate * wavefolder::glideSeconds));
}

void QoWavefolder::resetStage() noexcept
{
    for (auto& g : folds)
        g.setCurrentAndTargetValue (g.getTargetValue());
}

void QoWavefolder::setFold (float foldGain) noexcept
{
    for (auto& g : folds)
        g.setTargetValue (foldGain);
}

float QoWavefolder::fold (float x, float g) noexcept
{
    auto v = juce::jlimit (-wavefolder::boundedLimit, wavefolder::boundedLimit, wavefolder::inputScale * g * x);
    for (int pass = 0; pass < 3; ++pass)
    {
        const auto u = 2.0f * v;
        // With u = 2v this reduces to 4v(|v| − 1): 0.25 becomes −0.75, then 0.75, then −0.75,
        // while 1.25 maps to itself.
        v = u - 2.0f * (1.5f * u - 0.5f * u * std::abs (u));
    }
    return v;
}

namespace wavefolder
{
/** fold () on four samples at one fold gain, in SSE lanes where those exist: every step the same
    IEEE operation as the scalar form's, in the same order (the clamp as max, then min, keeps a
    NaN as the scalar clamp does). */
void foldFour (float* samples, float g) noexcept
{
#if defined(__SSE2__) || defined(_M_X64)
    const auto limit = _mm_set1_ps (boundedLimit);
    const auto two = _mm_set1_ps (2.0f);
    const auto signBit = _mm_set1_ps (-0.0f);
    auto v = _mm_mul_ps (_mm_set1_ps (inputScale * g), _mm_loadu_ps (samples));
    // SSE min and max return their second operand when either is NaN, so v has to stay second.
    v = _mm_min_ps (limit, _mm_max_ps (_mm_set1_ps (-boundedLimit), v));
    for (int pass = 0; pass < 3; ++pass)
    {
        const auto u = _mm_mul_ps (two, v);
        const auto bend = _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (0.5f), u), _mm_andnot_ps (signBit, u));
        v = _mm_sub_ps (u, _mm_mul_ps (two, _mm_sub_ps (_mm_mul_ps (_mm_set1_ps (1.5f), u), bend)));
    }
    _mm_storeu_ps (samples, v);
#else
    for (int i = 0; i < 4; ++i)
        samples[i] = QoWavefolder::fold (samples[i], g);
#endif
}
} // namespace wavefolder

void QoWavefolder::shape (juce::dsp::AudioBlock<float> oversampled) noexcept
{
    const auto n = oversampled.getNumSamples();
    for (size_t ch = 0; ch < oversampled.getNumChannels(); ++ch)
    {
        auto* samples = oversampled.getChannelPointer (ch);
        auto& g = folds[ch];
        inGroupsOfFour (n, [&] (size_t start, size_t length)
        {
            // Drawn once per group, so four samples share a gain. A length other than four shapes
            // just the first sample, so leftovers must arrive singly.
            const auto gain = g.getNextValue();
            if (length == 4)
                wavefolder::foldFour (samples + start, gain);
            else
                samples[start] = fold (samples[start], gain);
        });
    }
}
