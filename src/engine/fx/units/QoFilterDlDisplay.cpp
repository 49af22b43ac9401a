/*
 * Computes normalised band-pass biquad coefficients from a snapshot's frequency and width.
 */
#include "engine/fx/units/QoFilterDlDisplay.h"

#include <cmath>

std::array<float, 6> QoFilterDlDisplay::compute (const FilterDlDisplaySnapshot& snapshot) const
{
    // Runs from 50 Hz at 0 to about 18 kHz at 1.
    const auto f = std::exp (3.912023 + 5.886104 * (double) snapshot.frequency);
    // Width 0 gives a q of 2.5, width 1 gives 0.05.
    const auto q = 0.05 + 2.45 * (std::exp ((1.0 - (double) snapshot.width) * 2.0794415) - 1.0) / 7.0;

    const auto k = 1.0 / std::tan (juce::MathConstants<double>::pi * f / displayRate);
    const auto n = 1.0 / (k * k + k / q + 1.0);
    const auto b0 = (k / q) * n;
    return { (float) b0, 0.0f, (float) -b0, 1.0f, (float) (2.0 * (1.0 - k * k) * n), (float) ((k * k - k / q + 1.0) * n) };
}
