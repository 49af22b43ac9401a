/*
 * Distorts an oversampled block in one of three ways chosen by mode, with a strength set by one
 * gliding drive per channel. setDrive() only moves the glides' targets; shape() advances them, one
 * step per group of four samples and one per leftover sample, and holds the drive constant within
 * a group. Modes 0 and 2 are memoryless curves applied channel by channel, while mode 1 goes
 * through distort(), whose two filters carry state from sample to sample. prepareStage() has to
 * run first, as it sets the glide length and the filters' rate.
 */
#include "dsp/QoOdDist.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif
#include <utility>

namespace oddist
{
constexpr double glideSeconds = 0.003;
constexpr float preFilterHz = 720.484f;
constexpr float postFilterHz = 723.431f;
} // namespace oddist

void QoOdDist::prepareStage (const juce::dsp::ProcessSpec& spec)
{
    // The step count comes from the host rate, but a step spans four oversampled samples, or two
    // host samples: at 44100 Hz, floor (132.3) = 132 steps last 264 host samples, about 6 ms.
    for (auto& drive : drives)
        drive.reset ((int) std::floor (spec.sampleRate * oddist::glideSeconds));

    // The filters run on the oversampled signal, so they are designed at its rate.
    const juce::dsp::ProcessSpec oversampledSpec { 2.0 * spec.sampleRate, 2 * spec.maximumBlockSize,
                                                   (juce::uint32) maxChannels };
    preFilter.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    postFilter.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    preFilter.prepare (oversampledSpec);
    postFilter.prepare (oversampledSpec);
    preFilter.setCutoffFrequency (oddist::preFilterHz);
    postFilter.setCutoffFrequency (oddist::postFilterHz);
}

void QoOdDist::resetStage() noexcept
{
    // Jumps to the target, so a drive set before the reset applies from the first sample instead
    // of gliding in.
    for (auto& drive : drives)
        drive.setCurrentAndTargetValue (drive.getTargetValue());
    preFilter.reset();
    postFilter.reset();
}

void QoOdDist::setDrive (float drive) noexcept
{
    for (auto& d : drives)
        d.setTargetValue (drive);
}

namespace oddist
{
/** The sine curve's frequency w and the reciprocal of its divisor sin (min (w, π/2)) at drive d. */
std::pair<float, float> sineCurve (float d) noexcept
{
    // At d = 0, w is about 0.031 and the scale about 31.8, nearly a straight line of slope 1. At d
    // = 1, w is about 2.2 and the divisor 1, so the output peaks near |x| = 0.71 and is back to
    // about 0.81 at |x| = 1.
    const auto w = juce::MathConstants<float>::pi * 0.1f * (0.1f + 6.9f * d);
    return { w, 1.0f / std::sin (juce::jlimit (0.01f, juce::MathConstants<float>::halfPi, w)) };
}
} // namespace oddist

float QoOdDist::sineShape (float x, float d) noexcept
{
    const auto [w, scale] = oddist::sineCurve (d);
    return std::sin (w * x) * scale;
}

float QoOdDist::softKnee (float x, float d) noexcept
{
    // At d = 0 the knee sits at 1 and the middle branch cannot be reached, so its division by 1 -
    // t never meets a zero.
    const auto t = std::min (1.0f - d, 1.0f);
    const auto m = std::abs (x);
    float y;
    if (m <= t)
        y = m;
    else if (m <= 1.0f)
    {
        // For d = 0.5 and |x| = 0.75: t = 0.5, r = 0.5, y = 0.5 + 0.25 / 1.25 = 0.7. At |x| = 1, r
        // = 1 gives y = 0.75, the value the outer branch holds, so the curve has no jump there.
        const auto r = (m - t) / (1.0f - t);
        y = t + (m - t) / (1.0f + r * r);
    }
    else
        y = 0.5f * (t + 1.0f);
    return x < 0.0f ? -y : y;
}

namespace oddist
{
/** softKnee () on four samples at one drive, in SSE lanes where those exist: every lane takes
    the scalar form's operations in its order, its branches as masks (noise would mispredict
    them), so a NaN lands where the scalar one does. */
void softKneeFour (float* samples, float d) noexcept
{
#if defined(__SSE2__) || defined(_M_X64)
    const auto t = std::min (1.0f - d, 1.0f);
    const auto knee = _mm_set1_ps (t);
    const auto one = _mm_set1_ps (1.0f);
    const auto signBit = _mm_set1_ps (-0.0f);
    const auto x = _mm_loadu_ps (samples);
    const auto m = _mm_andnot_ps (signBit, x);
    const auto above = _mm_sub_ps (m, knee);
    // At d = 0 this divides by zero; the masks below then pick m or top in every lane, so the
    // result is never used.
    const auto r = _mm_div_ps (above, _mm_set1_ps (1.0f - t));
    const auto bent = _mm_add_ps (knee, _mm_div_ps (above, _mm_add_ps (one, _mm_mul_ps (r, r))));
    const auto top = _mm_set1_ps (0.5f * (t + 1.0f));
    const auto belowKnee = _mm_cmple_ps (m, knee);
    const auto belowOne = _mm_cmple_ps (m, one);
    const auto outer = _mm_or_ps (_mm_and_ps (belowOne, bent), _mm_andnot_ps (belowOne, top));
    const auto y = _mm_or_ps (_mm_and_ps (belowKnee, m), _mm_andnot_ps (belowKnee, outer));
    const auto negative = _mm_and_ps (_mm_cmplt_ps (x, _mm_setzero_ps()), signBit);
    _mm_storeu_ps (samples, _mm_xor_ps (y, negative));
#else
    for (int i = 0; i < 4; ++i)
        samples[i] = QoOdDist::softKnee (samples[i], d);
#endif
}
} // namespace oddist

float QoOdDist::distortSample (int channel, float x, float a) noexcept
{
    // The clamp bounds c to about ±1.04, just past the cubic's peak at 1, so the clip term below
    // stays within ±0.96 whatever the gain.
    const auto c = 1.0416666f * juce::jlimit (-1.0f, 1.0f, a * preFilter.processSample (channel, x));
    const auto sum = juce::jlimit (-1.4f, 1.4f, 0.96f * (1.5f * c - 0.5f * c * c * c) + x);
    return postFilter.processSample (channel, 0.25f * sum);
}

void QoOdDist::distort (juce::dsp::AudioBlock<float> oversampled) noexcept
{
    // Both channels side by side, so that their filters' recursions overlap.
    const auto gainOf = [] (float d) noexcept { return 11.851f + 1.06383f * (100.0f * d); };
    auto* left = oversampled.getChannelPointer (0);
    auto* right = oversampled.getNumChannels() > 1 ? oversampled.getChannelPointer (1) : nullptr;
    inGroupsOfFour (oversampled.getNumSamples(), [&] (size_t start, size_t length)
    {
        // The gain runs from 11.851 at d = 0 to about 118.2 at d = 1.
        const auto leftGain = gainOf (drives[0].getNextValue());
        if (right == nullptr)
        {
            for (auto i = start; i < start + length; ++i)
                left[i] = distortSample (0, left[i], leftGain);
            // Leaves only this group's call, not distort(); the second channel's glide stands
            // still meanwhile.
            return;
        }
        const auto rightGain = gainOf (drives[1].getNextValue());
        for (auto i = start; i < start + length; ++i)
        {
            left[i] = distortSample (0, left[i], leftGain);
            right[i] = distortSample (1, right[i], rightGain);
        }
    });
}

void QoOdDist::shape (juce::dsp::AudioBlock<float> oversampled) noexcept
{
    if (mode == 1)
    {
        distort (oversampled);
        return;
    }

    const auto n = oversampled.getNumSamples();
    for (size_t ch = 0; ch < oversampled.getNumChannels(); ++ch)
    {
        auto* samples = oversampled.getChannelPointer (ch);
        auto& drive = drives[ch];
        switch (mode)
        {
            case 0:
                inGroupsOfFour (n, [&] (size_t start, size_t length)
                {
                    const auto [w, scale] = oddist::sineCurve (drive.getNextValue());
                    for (auto i = start; i < start + length; ++i)
                        samples[i] = std::sin (w * samples[i]) * scale;
                });
                break;
            case 2:
                inGroupsOfFour (n, [&] (size_t start, size_t length)
                {
                    const auto d = drive.getNextValue();
                    // Groups hold either four samples or one, so the other branch has a single
                    // sample to shape.
                    if (length == 4)
                        oddist::softKneeFour (samples + start, d);
                    else
                        samples[start] = softKnee (samples[start], d);
                });
                break;
            default: break;
        }
    }
}
