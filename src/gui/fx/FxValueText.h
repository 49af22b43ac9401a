#pragma once

#include <juce_core/juce_core.h>

/** The number forms the FX unit panels' value texts are made of. Each panel's text function is a
    line or two of these; the forms are exact, so that a text shows the same digits as the unit's
    engine computes with. [message thread] */
namespace FxValueText
{
/** ln 20, the exponent scale of the units' exponential curves. */
constexpr double ln20 = 2.995732273553991;

/** The [4/4] Padé approximation of e^x, (1680 + 840x + 180x² + 20x³ + x⁴) / (1680 − 840x + 180x²
    − 20x³ + x⁴), as the engines compute it (juce::dsp::FastMathApproximations::exp). */
double padeExp (double x) noexcept;

/** (E(ln 20 · v) − 1) / 19 with E = padeExp: 0 at v = 0, 0.99896 (not 1) at v = 1. */
double expCurve20 (double v) noexcept;

/** The integer nearest to x, halves to the even neighbour (0.5 → 0, 1.5 → 2, 2.5 → 2). */
double roundHalfEven (double x) noexcept;

/** floor(x · up) · down, e.g. floorStep (f, 10, 0.1) for tenths cut off, not rounded. */
double floorStep (double x, double up, double down) noexcept;

/** The framework's plain number text (juce::String (double)): general format with up to six
    significant digits and no trailing zeros (126.0 → "126", 0.25 → "0.25"). */
juce::String number (double x);

/** x with a fixed number of decimals, rounded (juce::String (double, decimals)). With 0 decimals
    JUCE 7 writes the plain number form instead (126.7 → "126.7"), so whole numbers are floored or
    rounded first and written with number(). */
juce::String fixed (double x, int decimals);

/** A synced division's text: names[int (value)], the index held inside names, then "T" or "D"
    for clock type 1 (triplet) or 2 (dotted). */
juce::String division (const juce::StringArray& names, double value, int clockIndex);

/** The time bands of the units' millisecond texts: 2 decimals below 1, 1 decimal below 100,
    otherwise floor(t) without decimals (0.03 → "0.03", 12.34 → "12.3", 735.9 → "735"). */
juce::String floorBands (double t);

/** A frequency f in Hz: below 1000 Hz in tenths of Hz followed by " Hz", from there in
    hundredths of kHz followed by " kHz", both cut, not rounded (999.97 → "999.9 Hz",
    1789 → "1.78 kHz"). */
juce::String cutHz (double f);

/** A gain knob of ±12 dB: "+" above 0.5, floor(240 · v − 120) · 0.1, " dB" ("+0 dB" just above
    0.5, "-0.1 dB" just below). */
juce::String gainDb12 (double v);

/** roundHalfEven (100 · v) followed by suffix (" %" in most panels). */
juce::String percentHalfEven (double v, const juce::String& suffix = " %");

/** The single-precision 0.1 widened, the step of the units' tenth-of-a-dB texts. */
constexpr double floatTenth = (double) 0.1f;

/** A bipolar gain of ±12 dB: "+" when v > 0.5, then floor (240 v − 120) tenths, then " dB"
    (0.5 → "0 dB", 0.501 → "+0 dB", 0.499 → "-0.1 dB"). */
juce::String signedGainDb (double v);

/** A bipolar amount of ±100: "+" when v > 0.5, then floor (200 v − 100) (0.502 → "+0"). */
juce::String signedWhole (double v);

/** t cut, never rounded, to hundredths below 100, tenths below 1000, whole numbers above
    (174.79 → "174.7"). */
juce::String cutBands (double t);

/** A frequency cut to hundredths of a hertz below 100, else to tenths, followed by " Hz":
    54.699 → "54.69 Hz", 2684.47 → "2684.4 Hz". */
juce::String fineHz (double f);

/** An edge filter's frequency cut to tenths (floatTenth) below 100, else to whole hertz, followed
    by "Hz" without a space: 83.68 → "83.6Hz", 6480.9 → "6480Hz". */
juce::String edgeHz (double f);
} // namespace FxValueText
