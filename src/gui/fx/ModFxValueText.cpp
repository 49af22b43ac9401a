/*
 * Maps control positions to the rates, delays, frequencies and gains shown for modulation effects.
 * Most functions follow the same path: an exponential curve gives a count of small units, an
 * offset sets the lowest value, floor cuts it, and a formatter adds the unit. The curve is either
 * the exact exponential or the Padé one from FxValueText, and the two are not interchangeable at
 * the last digit.
 */
#include "gui/fx/ModFxValueText.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace ModFxValueText
{
using FxValueText::number;

namespace
{
constexpr double ln300 = 5.703782474656201, ln64 = 4.1588830833596715;

/** floor (k (300^v − 1) / 299 + 5) hundredths of Hz. */
double rate300 (double v, double k)
{
    // The 5 added is the minimum of 0.05 Hz. With k = 996 and v = 0.5 the curve gives 54.36, so
    // 59.36 is cut to 59 and reads 0.59 Hz.
    return std::floor (k * (std::exp (v * ln300) - 1.0) / 299.0 + 5.0) * 0.01;
}

/** floor (k (64^v − 1) / 63 + 10) hundredths of Hz. */
double rate64 (double v, double k)
{
    // Here the minimum is 0.10 Hz: k = 491 and v = 0.5 give 54.56 + 10, cut to 64, so 0.64 Hz.
    return std::floor (k * (std::exp (v * ln64) - 1.0) / 63.0 + 10.0) * 0.01;
}
} // namespace

juce::String percent (double v) { return juce::String (juce::roundToInt (v * 100.0)) + " %"; }

juce::String hundredths (double v) { return juce::String (juce::roundToInt (v * 100.0)); }

juce::String cutoff (double hz)
{
    if (hz < 1000.0)
        return number (FxValueText::floorStep (hz, 10.0, 0.1)) + " Hz";
    return number (FxValueText::floorStep (hz, 0.1, 0.01)) + " kHz";
}

juce::String paddedHz (double hz)
{
    // Padding goes between number and unit, so "0.5" becomes "0.5  Hz"; a number longer than five
    // characters is left whole.
    return number (hz).paddedRight (' ', 5) + "Hz";
}

// The ends lie slightly above round values, so cutting still shows them: 20.05 reads "20 Hz" and
// 1001 reads "1 kHz".
juce::String highPass (double v) { return cutoff (std::exp (v * 3.9105256255626424 + 2.998229153752578)); }

juce::String lowPass (double v) { return cutoff (std::exp (v * 3.218863325571287 + 6.6846742257148835)); }

juce::String phaserRate (double v) { return paddedHz (rate300 (v, 3996.0)); }

juce::String phaserCenter (double v)
{
    // Cut to whole hertz first and again by cutoff(): v = 0.5 gives 1095.4, then 1095, then "1.09
    // kHz".
    const auto f = std::floor (std::pow (10.0, 2.0 + v * std::log10 (120.0)));
    return cutoff (f);
}

// v is the step index here, not 0 .. 1; step 1 gives 6 stages.
juce::String phaserStages (double v) { return juce::String ((int) std::floor (2.0 * v + 4.0)); }

juce::String flangerRate (double v) { return paddedHz (rate300 (v, 996.0)); }

juce::String flangerDelay (double v)
{
    // The curve ends at 0.99896, which the extra half in 65.5 makes up for: 65.43 + 5 is cut to
    // 70, so 7 ms. A factor of 65 would end at 6.9 ms.
    return number (std::floor (FxValueText::expCurve20 (v) * 65.5 + 5.0) * 0.1) + " ms";
}

juce::String bbpRate (double v)
{
    return paddedHz (std::floor (FxValueText::expCurve20 (v) * 997.0 + 5.0) * 0.01);
}

juce::String bbpGain (double v)
{
    return juce::String (v > 0.5 ? "+" : "") + number (std::floor (v * 240.0 - 120.0) * (double) 0.1f) + " dB";
}

juce::String chorusRate (double v) { return paddedHz (rate64 (v, 491.0)); }

juce::String triChorusRate (double v) { return paddedHz (rate64 (v, 691.0)); }

juce::String tremoloRate (double v)
{
    // 1996, not 1995: the top reads 20 Hz although 96^1 falls just short of 96 in double.
    return paddedHz (std::floor (1996.0 * (std::exp (v * 4.564348191467836) - 1.0) / 95.0 + 5.0) * 0.01);
}

const juce::StringArray& tremoloDivisions()
{
    // Built on the first call and shared by all later ones, so the returned reference stays valid
    // between calls.
    static const juce::StringArray names { "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
    return names;
}

juce::String chorusDelay (double v)
{
    // Counted in tenths of a millisecond: 20 at v = 0, and 180.31 + 20 cut to 200 at v = 1.
    return number (std::floor (FxValueText::expCurve20 (v) * 180.5 + 20.0) * 0.1) + " ms";
}
} // namespace ModFxValueText
