/*
 * Describes a three-voice chorus panel as data: the base class receives the knob rows, defaults
 * and value texts and does the building, binding and layout.
 */
#include "gui/fx/FX_TriChorusPnl.h"

#include "gui/fx/ModFxValueText.h"

namespace T = ModFxValueText;

// Fields are matched by position, so rows must keep their order. The six main rows carry no
// parameter letter, unlike HP ('j') and LP ('l'), whose defaults are normalised positions that the
// text functions turn into readings.
FX_TriChorusPnl::FX_TriChorusPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ModFxPanelBase (id, fxDataToUse,
                         { ".fxtrichrs", "TRI CHORUS", 0.71f,
                           { { { "Left", "Sets the modulation depth of the left signal", 0.5f, T::percent },
                               { "Center", "Sets the modulation depth of the center signal", 0.5f, T::percent },
                               { "Right", "Sets the modulation depth of the right signal", 0.5f, T::percent },
                               { "Rate", "Sets the modulation speed", 0.7f, T::triChorusRate },
                               { "Stereo", "Sets the stereo width", 1.0f, T::percent },
                               { "Mix", "Adjusts the mix balance", 1.0f, T::percent } } },
                           false, 0.0f, false,
                           { { "HP", "Sets the cutoff frequency of the highpass filter", 'j', 0.234f, T::highPass },
                             { "LP", "Sets the cutoff frequency of the lowpass filter", 'l', 0.674f, T::lowPass } },
                           { 0.46f, 0.3f, true }, false, 3 })
{
}
