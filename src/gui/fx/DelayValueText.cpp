#include "gui/fx/DelayValueText.h"

#include "gui/fx/FxValueText.h"
#include "gui/fx/ModFxValueText.h"

#include <cmath>

namespace DelayValueText
{
using FxValueText::number;

namespace
{
juce::String plusAbove (double v, double centre) { return v > centre ? "+" : ""; }

/** floor ((v − 0.5) × 100) in single precision, signed. */
juce::String fineNumber (double v)
{
    return plusAbove (v, 0.5) + number ((double) (float) std::floor ((v - 0.5) * 100.0));
}
} // namespace

juce::String time (double v)
{
    return number (std::floor (1.0 + 1000.5 * FxValueText::expCurve20 (v))) + " ms";
}

juce::String lrOffset (double v) { return plusAbove (v, 0.5) + number (std::floor (60.0 * v - 30.0)) + " %"; }

juce::String feedback (double v) { return juce::String (juce::roundToInt (120.0 * v)); }

juce::String highPass (double v) { return FxValueText::cutHz (std::exp (2.998229153752578 + 4.091847682023514 * v)); }

juce::String lowPass (double v) { return FxValueText::cutHz (std::exp (6.214708093422525 + 3.688829457863646 * v)); }

juce::String input (double v) { return number (std::floor (660.0 * v - 600.0) * 0.1) + " dB"; }

juce::String release (double v)
{
    // r and its scaled forms are single precision, as the engine's: 0 reads 20.1ms, not 20ms.
    const auto r = (float) (0.0201 + 1.4799 * (std::exp (4.820281565605037 * v) - 1.0) / 123.0);
    if (r < 1.0f)
        return number ((double) std::floor (10000.0f * r) * 0.1) + "ms";
    return number ((double) (std::floor (100.0f * r) * 0.01f)) + "s";
}

juce::String spread (double v) { return number (std::floor (1.0 + 99.0 * v)) + " %"; }

juce::String modRate (double v)
{
    return ModFxValueText::paddedHz (std::floor (1996.0 * (std::exp (v * std::log (300.0)) - 1.0) / 299.0 + 5.0) * 0.01);
}

juce::String floorHundred (double v) { return number (std::floor (100.0 * v)); }

juce::String floorPercent (double v) { return floorHundred (v) + " %"; }

juce::String none (double) { return {}; }

juce::String filterFreq (double v)
{
    return ModFxValueText::paddedHz (std::floor (std::exp (8.987196820661973 + 5.1647859739235145 * v) * 0.01));
}

juce::String note (double v)
{
    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const int n = juce::jmax (0, (int) v);
    return juce::String (names[n % 12]) + juce::String (n / 12 - 1);
}

juce::String fineCents (double v) { return fineNumber (v) + " ct"; }

juce::String fineGrain (double v) { return fineNumber (v) + " st"; }

juce::String tune (double v) { return plusAbove (v, 0.0) + juce::String (juce::roundToInt (v)) + " st"; }

juce::String grainLength (double v) { return juce::String (juce::roundToInt (145.0 * v + 5.0)) + " ms"; }
} // namespace DelayValueText
