#include "gui/fx/FX_ChorusPnl.h"

#include "gui/fx/ModFxValueText.h"

namespace T = ModFxValueText;

// The waveform selector stands in the Rate caption's cell, clear of the HP and LP groups that
// span the top row, and "Initialize" returns it to "Sin" with every other control.
FX_ChorusPnl::FX_ChorusPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ModFxPanelBase (id, fxDataToUse,
                         { ".fxchrs", "CHORUS", 0.85f,
                           { { { "Rate", "Sets the modulation speed", 0.738f, T::chorusRate },
                               { "Delay", "Sets the delay time", 0.25f, T::chorusDelay },
                               { "Depth", "Sets the modulation depth", 0.4f, T::percent },
                               { "FB", "Sets the feedback level", 0.0f, T::hundredths },
                               { "Stereo", "Sets the stereo width", 1.0f, T::percent },
                               { "Mix", "Adjusts the mix balance", 1.0f, T::percent } } },
                           true, 0.0f, false,
                           { { "HP", "Sets the cutoff frequency of the highpass filter", 'j', 0.1033f, T::highPass },
                             { "LP", "Sets the cutoff frequency of the lowpass filter", 'l', 0.96731f, T::lowPass } },
                           { 0.46f, 0.3f, true }, false, 3 })
{
}
