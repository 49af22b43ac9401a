/*
 * Turns control values and physical quantities into the text a panel shows. Small arithmetic
 * helpers evaluate the curve and round or cut the value; the text functions pick a band or a sign,
 * call them and hand the result to number() or fixed() before adding a unit. No state is kept
 * between calls.
 */
#include "gui/fx/FxValueText.h"

#include <cmath>

namespace FxValueText
{
double padeExp (double x) noexcept
{
    // Both polynomials are nested products that differ only in the sign of the odd powers, so x =
    // 0 gives 1680 / 1680 = 1 and expCurve20 starts at exactly 0.
    const auto numerator = 1680.0 + x * (840.0 + x * (180.0 + x * (20.0 + x)));
    const auto denominator = 1680.0 + x * (-840.0 + x * (180.0 + x * (-20.0 + x)));
    return numerator / denominator;
}

double expCurve20 (double v) noexcept
{
    return (padeExp (ln20 * v) - 1.0) / 19.0;
}

double roundHalfEven (double x) noexcept
{
    const auto below = std::floor (x);
    const auto rest = x - below;

    if (rest > 0.5)
        return below + 1.0;
    if (rest < 0.5)
        return below;
    // Only an exact half gets here. Because below comes from floor, negatives work too: -1.5 has
    // below = -2, which is even and stays, while -0.5 has below = -1 and goes up to 0.
    return std::fmod (below, 2.0) == 0.0 ? below : below + 1.0;
}

double floorStep (double x, double up, double down) noexcept
{
    // down need not be 1 / up: cutHz passes 0.1 and 0.01, so 1789 Hz becomes 178 and then 1.78
    // kHz.
    return std::floor (x * up) * down;
}

juce::String number (double x)
{
    return juce::String (x);
}

juce::String fixed (double x, int decimals)
{
    return juce::String (x, decimals);
}

juce::String division (const juce::StringArray& names, double value, int clockIndex)
{
    const auto kind = clockIndex == 1 ? "T" : clockIndex == 2 ? "D" : "";
    return names[juce::jlimit (0, names.size() - 1, (int) value)] + kind;
}

juce::String floorBands (double t)
{
    // The band is chosen before fixed() rounds, so 99.96 is still written with one decimal, as
    // "100.0".
    if (t < 1.0)
        return fixed (t, 2);
    if (t < 100.0)
        return fixed (t, 1);
    return number (std::floor (t));
}

juce::String cutHz (double f)
{
    if (f < 1000.0)
        return number (floorStep (f, 10.0, 0.1)) + " Hz";
    return number (floorStep (f, 0.1, 0.01)) + " kHz";
}

juce::String gainDb12 (double v)
{
    // Only the plus is added by hand, since number() writes the minus itself: v = 0.75 gives 60
    // tenths and "+6 dB".
    return juce::String (v > 0.5 ? "+" : "") + number (std::floor (240.0 * v - 120.0) * 0.1) + " dB";
}

juce::String percentHalfEven (double v, const juce::String& suffix)
{
    return number (roundHalfEven (100.0 * v)) + suffix;
}

juce::String signedGainDb (double v)
{
    return juce::String (v > 0.5 ? "+" : "") + number (std::floor (240.0 * v - 120.0) * floatTenth) + " dB";
}

juce::String signedWhole (double v)
{
    return juce::String (v > 0.5 ? "+" : "") + number (std::floor (200.0 * v - 100.0));
}

juce::String cutBands (double t)
{
    if (t < 100.0)
        return number (floorStep (t, 100.0, 0.01));
    if (t < 1000.0)
        return number (floorStep (t, 10.0, 0.1));
    return number (std::floor (t));
}

juce::String fineHz (double f)
{
    return number (f < 100.0 ? floorStep (f, 100.0, 0.01) : floorStep (f, 10.0, 0.1)) + " Hz";
}

juce::String edgeHz (double f)
{
    return number (f < 100.0 ? floorStep (f, 10.0, floatTenth) : std::floor (f)) + "Hz";
}
} // namespace FxValueText
