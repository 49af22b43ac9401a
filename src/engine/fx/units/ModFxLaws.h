#pragma once

#include <algorithm>
#include <cmath>

/** Control laws the modulation-effect units share: knob positions 0..1 (plus modulation) to
    the values their cores take. */
namespace modFxLaws
{
/** Low-cut (high-pass) cutoff: 20 Hz at 0 to 1 kHz at 1, evenly on a log scale. */
inline float lowCutHz (float x) noexcept { return std::exp (2.9957323f + 3.912023f * x); }

/** High-cut (low-pass) cutoff: 800 Hz at 0 to 20 kHz at 1, evenly on a log scale. */
inline float highCutHz (float x) noexcept { return std::exp (6.684612f + 3.2188754f * x); }

/** Half of a control, at most 0.5, and a trace (0.000005) for anything below 0.00001: the
    chorus's mix and the chorus's and vibrato's stereo offset in cycles. */
inline float halfShare (float x) noexcept { return x < 0.00001f ? 0.000005f : 0.5f * std::min (x, 1.0f); }

/** Output gain from −12 dB at 0 to +12 dB at 1, 0 dB at the middle, as a linear factor. */
inline float gainFromKnob (float x) noexcept { return std::pow (10.0f, (24.0f * x - 12.0f) / 20.0f); }
} // namespace modFxLaws
