/*
 * Turns a host parameter's plain value into display text, with one small function per behaviour.
 * Control enters through make, which maps a Kind to a plain function or to a lambda that carries
 * its own texts. The numeric formatters share numberText for the digits and prefixPlusAbove for
 * the sign. Where they cut digits they use std::floor before the final scaling, so values go down
 * rather than to the nearest step. No state is shared between calls.
 */
#include "params/QoParamText.h"

#include "model/QoNumeric.h"

#include <cmath>

namespace QoParamText
{
namespace
{
/** "%g"-style text of a single-precision result: juce::String (double) with zero decimal places. */
juce::String numberText (float x)
{
    return juce::String ((double) x);
}

// The plus appears only strictly above the centre, so the centre itself reads unsigned; a minus
// comes from the number.
juce::String prefixPlusAbove (float v, float centre)
{
    return v > centre ? "+" : "";
}

juce::String percent (float v, int)       { return numberText (std::floor (100.0f * v)); }
juce::String octaveRange (float v, int)   { return numberText (v + 1.0f) + "Oct"; }
juce::String resoMode (float v, int)      { return "Mode" + numberText (v + 1.0f); }
juce::String integer (float v, int)       { return juce::String (qo::truncateToInt (v)); }
// Widened to 64 bits before the addition, so even the largest int cannot overflow.
juce::String oneBased (float v, int)      { return juce::String ((juce::int64) qo::truncateToInt (v) + 1); }
juce::String pole (float v, int)          { return juce::String ((juce::int64) qo::truncateToInt (v) + 2); }
juce::String stepValue (float v, int)     { return "Step Val " + numberText (std::floor (v)) + "st"; }

juce::String pan (float v, int)
{
    if (v == 0.5f)
        return "C";
    // Taking the absolute value before the floor cuts both sides towards the centre alike: 0.25
    // gives "L: 50" and 0.75 gives "R: 50".
    const auto amount = std::floor (std::abs (std::fma (200.0f, v, -100.0f)));
    return (v > 0.5f ? "R: " : "L: ") + numberText (amount);
}

juce::String gainDb (float v, int)
{
    // Floors in tenths of a dB: 0.75 gives 60, shown as "+6", and 0 gives -120, shown as "-12".
    return prefixPlusAbove (v, 0.5f) + numberText (std::floor (std::fma (240.0f, v, -120.0f)) * 0.1f);
}

juce::String bipolar (float v, int)
{
    return prefixPlusAbove (v, 0.5f) + numberText (std::floor (std::fma (200.0f, v, -100.0f)) * 0.1f);
}

juce::String cutoff (float v, int)
{
    // An exponential sweep from about 20 Hz at 0 to about 22000 Hz at 1, shown as "20" and "22k".
    const auto hz = std::exp (std::fma (7.000614f, v, 2.998229f));
    if (hz < 1000.0f)
        return numberText (std::floor (10.0f * hz) * 0.1f);
    return numberText (std::floor (0.1f * hz) * 0.01f) + "k";
}

juce::String freeSpeed (float v, int)
{
    // An exponential curve through 0: 0.5 gives a rate near 0.0546, which becomes 11.86 hundredths
    // and is floored to "0.11".
    const auto rate = (std::exp (5.7037826f * v) - 1.0f) / 299.0f;
    auto text = numberText (std::floor (std::fma (199.0f, rate, 1.0f)) * 0.01f);
    // Padded to five characters so the readout keeps its width as the rate changes.
    while (text.length() < 5)
        text << " ";
    return text;
}

juce::String dualType (float v, int)
{
    switch (qo::truncateToInt (v))
    {
        case 0:  return "LP";
        case 1:  return "BP";
        default: return "HP";
    }
}

juce::String clockType (float v, int)
{
    switch (qo::truncateToInt (v))
    {
        case 0:  return "Note";
        case 1:  return "Triplet";
        default: return "Dot";
    }
}

juce::String semitone (float v, int)
{
    // The plain value 24 is the zero point, so 36 reads "+12" and 0 reads "-24".
    const auto n = qo::truncateToInt (v - 24.0f);
    return (n > 0 ? "+" : "") + juce::String (n);
}

/** A switch's text: on above 0.5, else off. */
Func twoState (const char* on, const char* off)
{
    // The lambda keeps the pointers, not copies, so callers must pass string literals or other
    // text that outlives it.
    return [on, off] (float v, int) { return juce::String (v > 0.5f ? on : off); };
}

Func tableText (juce::StringArray texts)
{
    return [texts = std::move (texts)] (float v, int)
    {
        // Clamping makes an out-of-range value show the first or last entry; the table must not be
        // empty.
        return texts[juce::jlimit (0, texts.size() - 1, qo::truncateToInt (v))];
    };
}
} // namespace

Func make (Kind kind)
{
    switch (kind)
    {
        case Kind::onOffText:       return twoState ("ON", "OFF");
        case Kind::percentText:     return percent;
        case Kind::panText:         return pan;
        case Kind::gainDbText:      return gainDb;
        case Kind::bipolarText:     return bipolar;
        case Kind::cutoffText:      return cutoff;
        case Kind::freeSpeedText:   return freeSpeed;
        case Kind::filterTypeText:  return tableText ({ "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator" });
        case Kind::vowelText:       return tableText ({ "A", "E", "I", "O", "U" });
        case Kind::divisionText:    return tableText ({ "128/1", "64/1", "32/1", "16/1", "8/1", "4/1", "2/1",
                                                        "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" });
        case Kind::drivePosText:    return twoState ("Post", "Pre");
        case Kind::dualModeText:    return twoState ("Ladder", "SVF");
        case Kind::dualRouteText:   return twoState ("Parallel", "Serial");
        case Kind::dualTypeText:    return dualType;
        case Kind::clockTypeText:   return clockType;
        case Kind::octaveRangeText: return octaveRange;
        case Kind::resoModeText:    return resoMode;
        case Kind::integerText:     return integer;
        case Kind::oneBasedText:    return oneBased;
        case Kind::poleText:        return pole;
        case Kind::semitoneText:    return semitone;
        case Kind::stepValueText:   return stepValue;
    }
    return percent;
}
} // namespace QoParamText
