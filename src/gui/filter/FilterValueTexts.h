#pragma once

#include <juce_core/juce_core.h>

/** The value texts the filter editors give their controls; numbers in the general form with at
    most six significant digits, cut rather than rounded. */
namespace FilterValueTexts
{
/** floor(100 v), with "%" when withUnit: 0.3 gives "30%". */
juce::String wholePercent (double v, bool withUnit);
/** "+" above 0.5, then floor(100 (2v − 1)) and "%": 0 gives "-100%", 0.75 "+50%". */
juce::String signedPercent (double v);
/** "+" above 0.5, then floor(480 v − 240) × 0.1 and " dB": 0.7604 gives "+12.4 dB". */
juce::String signedDecibels (double v);
/** The same over ±12 dB: floor(240 v − 120) × 0.1: 0.75 gives "+6 dB", 0.7542 "+6.1 dB". */
juce::String signedTwelveDecibels (double v);
/** A frequency, cut to two decimals below 100 Hz, one below 1 kHz, and as kHz with two decimals
    from 1 kHz: 999.99 gives "999.9Hz", 1234 gives "1.23kHz". */
juce::String frequency (double hz);
} // namespace FilterValueTexts
