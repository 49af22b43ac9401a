/*
 * Describes the envelope shaper as one constant table of three knobs and hands it to the knob
 * column panel, which does the rest.
 */
#include "gui/fx/FX_EnvShaperPnl.h"

#include "gui/fx/FxValueText.h"

namespace
{
juce::String envShaperMixText (double v) { return FxValueText::percentHalfEven (v); }

// Attack and Sustain start at 0.5, the centre of their bipolar travel; Mix starts at 1.0.
const FX_KnobColumnPanel::Unit envShaper {
    ".fxenvshp", "ENV SHAPER", 0.7f,
    { { { "Attack", "(De)Emphasizes the attack of transients", 'c', 0.5f, true, FxValueText::signedWhole },
        { "Sustain", "Increases/Decreases the sustain portion of the incoming signal", 'd', 0.5f, true, FxValueText::signedWhole },
        { "Mix", "Adjusts the mix balance", 'e', 1.0f, false, envShaperMixText } } }
};
} // namespace

FX_EnvShaperPnl::FX_EnvShaperPnl (int id, FxDataHandler& fxDataToUse) : FX_KnobColumnPanel (id, fxDataToUse, envShaper) {}
