/*
 * Supplies the shared three-knob column with the limiter's table and the texts for Threshold and
 * Release; the column does the rest.
 */
#include "gui/fx/FX_LimiterPnl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
const FX_KnobColumnPanel::Unit limiter {
    ".fxlimit", "LIMITER", 0.85f,
    { { { "Threshold", "Sets the threshold level", 'c', 0.84f, false, FX_LimiterPnl::thresholdText },
        { "InGain", "Sets the input gain", 'd', 0.5f, true, FxValueText::signedGainDb },
        { "Release", "Sest the release time", 'e', 0.7f, false, FX_LimiterPnl::releaseText } } }
};
} // namespace

juce::String FX_LimiterPnl::thresholdText (double v)
{
    // Whole steps of 60 become tenths of a dB: the default 0.84 gives −9.6, floored to −10, so −1
    // dB.
    return FxValueText::number (std::floor (60.0 * v - 60.0) * FxValueText::floatTenth) + " dB";
}

// At 0.5 the exponential is 16, so the time is about 176.6 ms before cutBands shortens it.
juce::String FX_LimiterPnl::releaseText (double v)
{
    // ln 256: 0.1 ms at 0, 3001 ms at 1.
    return FxValueText::cutBands (0.1 + 3000.9 * (std::exp (v * 5.545177444479562) - 1.0) / 255.0) + " ms";
}

FX_LimiterPnl::FX_LimiterPnl (int id, FxDataHandler& fxDataToUse) : FX_KnobColumnPanel (id, fxDataToUse, limiter) {}
