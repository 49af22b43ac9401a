#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Whole-buffer float operations, stride 1, on juce::FloatVectorOperations. Names and argument
    order follow the Accelerate vDSP routines they stand in for, so each call reads like its vDSP
    original; mind `vsub`, whose subtrahend comes first. Safe on the audio thread. */
namespace qoVec
{
/** c[i] = value */
inline void vfill (float value, float* c, int n) noexcept { juce::FloatVectorOperations::fill (c, value, n); }

/** c[i] = 0 */
inline void vclr (float* c, int n) noexcept { juce::FloatVectorOperations::clear (c, n); }

/** c[i] = a[i] + b[i] */
inline void vadd (const float* a, const float* b, float* c, int n) noexcept
{
    juce::FloatVectorOperations::add (c, a, b, n);
}

/** c[i] = a[i] − b[i]; the subtrahend b is passed FIRST, as in vDSP_vsub. */
inline void vsub (const float* b, const float* a, float* c, int n) noexcept
{
    juce::FloatVectorOperations::subtract (c, a, b, n);
}

/** c[i] = a[i] · b[i] */
inline void vmul (const float* a, const float* b, float* c, int n) noexcept
{
    juce::FloatVectorOperations::multiply (c, a, b, n);
}

/** c[i] = a[i] · scalar */
inline void vsmul (const float* a, float scalar, float* c, int n) noexcept
{
    juce::FloatVectorOperations::multiply (c, a, scalar, n);
}

/** c[i] = a[i] + scalar */
inline void vsadd (const float* a, float scalar, float* c, int n) noexcept
{
    juce::FloatVectorOperations::add (c, a, scalar, n);
}

/** c[i] = |a[i]| */
inline void vabs (const float* a, float* c, int n) noexcept { juce::FloatVectorOperations::abs (c, a, n); }

/** c[i] = max (a[i], b[i]) */
inline void vmax (const float* a, const float* b, float* c, int n) noexcept
{
    juce::FloatVectorOperations::max (c, a, b, n);
}

/** c[i] = a[i] clamped to low..high */
inline void vclip (const float* a, float low, float high, float* c, int n) noexcept
{
    juce::FloatVectorOperations::clip (c, a, low, high, n);
}
} // namespace qoVec
