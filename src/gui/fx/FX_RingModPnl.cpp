/*
 * Describes the ring modulator's three knobs as a table that the shared knob column panel turns
 * into controls, and supplies the frequency's value text.
 */
#include "gui/fx/FX_RingModPnl.h"

#include "gui/fx/FxValueText.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace
{
juce::String ringModMixText (double v) { return FxValueText::percentHalfEven (v); }

const FX_KnobColumnPanel::Unit ringMod {
    ".fxrm", "RING MOD", 0.8f,
    { { { "Freq", "Sets the modulation frequency", 'c', 0.5f, false, FX_RingModPnl::frequencyText },
        { "L-R Ofst", "Adjusts the frequency offset betwen left and right", 'd', 0.5f, true, FxValueText::signedWhole },
        { "Mix", "Adjusts the mix balance", 'e', 1.0f, false, ringModMixText } } }
};
} // namespace

// The table is built on the first call and shared by later ones. The default v of 0.5 reads about
// 115 Hz: 1 + 10000 × 85.6 / 7499.
juce::String FX_RingModPnl::frequencyText (double v)
{
    // ln 7500: 1 Hz at 0, 10001 Hz at 1; the table clamps v.
    static const juce::dsp::LookupTableTransform<double> table (
        [] (double u) { return 1.0 + 10000.0 * (std::exp (u * 8.922658299524402) - 1.0) / 7499.0; }, 0.0, 1.0, 128);

    return FxValueText::cutHz (table.processSample (v));
}

FX_RingModPnl::FX_RingModPnl (int id, FxDataHandler& fxDataToUse) : FX_KnobColumnPanel (id, fxDataToUse, ringMod) {}
