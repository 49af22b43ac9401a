/*
 * Applies a soft clip whose input gain and output scale both follow the drive. setDrive() sets a
 * ramp's target and, when no ramp runs, updates the curve itself; during a ramp, process() updates
 * it before each chunk and hands the chunk to shape(). Once the ramp ends, the rest of the block
 * is shaped in one go with the last curve.
 */
#include "dsp/QoOverDrive.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

void QoOverDrive::prepare (const juce::dsp::ProcessSpec& spec)
{
    drive.reset ((int) std::floor (spec.sampleRate * rampSeconds));
}

void QoOverDrive::reset()
{
    drive.setCurrentAndTargetValue (drive.getTargetValue());
}

void QoOverDrive::setDrive (float newDrive) noexcept
{
    drive.setTargetValue (driveScale * newDrive);
    if (! drive.isSmoothing())
        updateCurve (drive.getTargetValue());
}

void QoOverDrive::updateCurve (float t) noexcept
{
    const auto d = 0.48f + 0.52f * t;
    const auto d2 = d * d;
    const auto halfD = 0.5 * (double) d;
    // k = 0.5·d − 0.5·d³ + 24·d⁷, the 0.5·d terms in double precision.
    const auto k = (float) (((double) (24.0f * d2 * d2 * d) - halfD) * (double) d2 + halfD);
    // At drive 0, d = 0.48 gives k and g near 0.326 and a normaliser near 3.16, so an input of 1
    // leaves at about 0.997. At drive 1, t = 0.7 gives k near 7.4 and g above 3, where the clip is
    // 1 and so is the normaliser.
    const auto g = 0.33f + d * (2.0f - d) * (k - 0.33f);

    curveGain = k;
    normaliser = 1.0f / softClip (g);
}

void QoOverDrive::shape (juce::dsp::AudioBlock<float> block) const noexcept
{
    const auto gain = curveGain;
    const auto scale = normaliser;
    const auto n = block.getNumSamples();
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* samples = block.getChannelPointer (ch);
        size_t i = 0;
#if defined(__SSE2__) || defined(_M_X64)
        // Four samples to a register, each lane softClip's operations in its order (the hold
        // to ±3 as max, then min, as std::max and std::min take them); the compiler turns the
        // scalar loop into branches instead.
        const auto three = _mm_set1_ps (3.0f);
        const auto twentySeven = _mm_set1_ps (27.0f);
        for (; i + 4 <= n; i += 4)
        {
            const auto v = _mm_mul_ps (_mm_set1_ps (gain), _mm_loadu_ps (samples + i));
            // The operand order matters: both instructions return their second operand for a NaN,
            // so it passes through as it does in softClip.
            const auto held = _mm_min_ps (three, _mm_max_ps (_mm_set1_ps (-3.0f), v));
            const auto held2 = _mm_mul_ps (held, held);
            const auto clipped = _mm_div_ps (_mm_mul_ps (held, _mm_add_ps (twentySeven, held2)),
                                             _mm_add_ps (twentySeven, _mm_mul_ps (_mm_set1_ps (9.0f), held2)));
            _mm_storeu_ps (samples + i, _mm_mul_ps (clipped, _mm_set1_ps (scale)));
        }
#endif
        for (; i < n; ++i)
            samples[i] = softClip (gain * samples[i]) * scale;
    }
}

void QoOverDrive::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    const auto channels = block.getNumChannels();
    if (channels < 1 || channels > 2)
        return;

    const auto n = block.getNumSamples();
    for (size_t start = 0; start < n;)
    {
        if (! drive.isSmoothing())
        {
            shape (block.getSubBlock (start));
            return;
        }

        // A short last chunk still uses a whole ramp step: 100 samples make chunks of 64 and 36,
        // two steps.
        const auto length = std::min (rampChunk, n - start);
        updateCurve (drive.getNextValue());
        shape (block.getSubBlock (start, length));
        start += length;
    }
}
