/*
 * Describes a flanger panel purely as data: the constructor hands the shared modulation panel base
 * its names, knob rows, high-pass box and layout values, and adds no behaviour of its own.
 */
#include "gui/fx/FX_BBPFlangerPnl.h"

#include "gui/fx/ModFxValueText.h"

namespace T = ModFxValueText;

// The rows are positional, so a knob's caption, tooltip, default and text function must keep this
// order.
FX_BBPFlangerPnl::FX_BBPFlangerPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ModFxPanelBase (id, fxDataToUse,
                         { ".fxbbpflng", "BBPFLANGER", 0.65f,
                           { { { "Rate", "Sets the modulation speed", 0.2f, T::bbpRate },
                               { "Depth", "Sets the modulation depth", 0.5f, T::percent },
                               { "FB", "Sets the feedback level", 0.7f, T::hundredths },
                               { "Stereo", "Sets the stereo width", 0.0f, T::percent },
                               { "Gain", "Sets the output gain level", 0.5f, T::bbpGain, true },
                               { "Mix", "Adjusts the mix balance", 0.5f, T::percent } } },
                           true, 0.0f, true,
                           { { "HP", "Sets the cutoff frequency of the highpass filter", 'j', 0.0f, T::highPass } },
                           { 0.8f, 0.35f }, true, 2 })
{
}
