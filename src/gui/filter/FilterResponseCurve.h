#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The response drawing the SVF and dual displays share: the magnitude of one biquad at 80
    frequencies from 10 Hz to just under 20 kHz (log spaced, evaluated at 44100 Hz), mapped so
    that 0 dB lies at half the height, +18.4 dB and above at the top (about 0.017 h) and −24 dB
    and below at 1.13 h, under the visible area. [message thread] */
namespace FilterResponseCurve
{
constexpr int numPoints = 80;
constexpr double displayRate = 44100.0;

/** The level value v of a linear magnitude: 0.1 at −24 dB and below, 1.69 at most. */
float levelValue (double magnitude);

/** The height of level value v in a plot of height h. */
inline float levelY (float v, float h) { return h * 1.2f * (1.0f - 0.58332f * v); }

/** The 80 frequencies of the axis, in Hz. */
const std::vector<double>& frequencies();

/** The curve of six coefficients b0, b1, b2, a0, a1, a2 (the framework divides by a0) over a
    w × h plot, as the outline of a line stroked strokeWidth wide with mitred joints and butt
    ends, its corners rounded at radius 16. */
juce::Path build (const float* coefs, float w, float h, float strokeWidth);
} // namespace FilterResponseCurve
