/*
 * Describes the flanger to the shared modulation panel as one table of captions, tooltips, values
 * and text functions, and leaves building and binding to that base.
 */
#include "gui/fx/FX_FlangerPnl.h"

#include "gui/fx/ModFxValueText.h"
#include "gui/laf/QoLafProperties.h"

namespace T = ModFxValueText;

// The table is filled by position, so its entries must keep the order of the base's struct. The
// loop in the body relies on the base constructor having already added the selector's buttons;
// with none there it would do nothing.
FX_FlangerPnl::FX_FlangerPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ModFxPanelBase (id, fxDataToUse,
                         { ".fxflng", "FLANGER", 0.85f,
                           { { { "Rate", "Sets the modulation speed", 0.3f, T::flangerRate },
                               { "Delay", "Sets the delay time", 0.5f, T::flangerDelay },
                               { "Depth", "Sets the modulation depth", 0.9f, T::percent },
                               { "FB", "Sets the feedback level", 0.7f, T::hundredths },
                               { "Stereo", "Sets the stereo width", 0.0f, T::percent },
                               { "Mix", "Adjusts the mix balance", 1.0f, T::percent } } },
                           true, 1.0f, false,
                           { { "HP", "Sets the cutoff frequency of the highpass filter", 'j', 0.2f, T::highPass } },
                           { 0.8f, 0.35f }, true, 3 })
{
    // The selector's letters are smaller here than in the other panels.
    for (int b = 0; b < clockTypeButton.getNumButtons(); ++b)
        clockTypeButton.getButton (b).getProperties().set (QoLafProps::fontsize, 0.9);
}
