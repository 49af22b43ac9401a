/*
 * Formats control values as text by scaling, flooring and scaling back, so a text changes only
 * when a whole displayed step is reached.
 */
#include "gui/filter/FilterValueTexts.h"

#include <cmath>

namespace FilterValueTexts
{
juce::String wholePercent (double v, bool withUnit)
{
    return juce::String (std::floor (100.0 * v)) + (withUnit ? "%" : "");
}

juce::String signedPercent (double v)
{
    // Flooring moves negative values away from zero: 0.497 gives "-1%", while exactly 0.5 gives
    // "0%" without a sign.
    return juce::String (v > 0.5 ? "+" : "") + juce::String (std::floor (100.0 * (2.0 * v - 1.0))) + "%";
}

juce::String signedDecibels (double v)
{
    return juce::String (v > 0.5 ? "+" : "") + juce::String (std::floor (480.0 * v - 240.0) * (double) 0.1f) + " dB";
}

juce::String signedTwelveDecibels (double v)
{
    return juce::String (v > 0.5 ? "+" : "") + juce::String (std::floor (240.0 * v - 120.0) * (double) 0.1f) + " dB";
}

juce::String frequency (double hz)
{
    if (hz < 100.0)
        return juce::String (std::floor (hz * 100.0) * 0.01) + "Hz";
    if (hz < 1000.0)
        return juce::String (std::floor (hz * 10.0) * 0.1) + "Hz";
    return juce::String (std::floor (hz * (double) 0.1f) * 0.01) + "kHz";
}
} // namespace FilterValueTexts
