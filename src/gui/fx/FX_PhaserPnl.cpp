/*
 * Describes the phaser as one block of constants and hands it to the shared modulation panel,
 * which holds all the behaviour; nothing is overridden here.
 */
#include "gui/fx/FX_PhaserPnl.h"

#include "gui/fx/ModFxValueText.h"

namespace T = ModFxValueText;

// The braces are matched by position, not by field name, so two swapped entries of the same type
// still compile. Only Stage names its key letter, 'j', in its own entry.
FX_PhaserPnl::FX_PhaserPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ModFxPanelBase (id, fxDataToUse,
                         { ".fxphsr", "PHASER", 0.85f,
                           { { { "Rate", "Sets the modulation speed", 0.41f, T::phaserRate },
                               { "Center", "Sets the center frequency", 0.481f, T::phaserCenter },
                               { "Depth", "Sets the modulation depth", 0.8f, T::percent },
                               { "FB", "Sets the feedback level", 0.15f, T::hundredths },
                               { "Stereo", "Sets the stereo width", 0.0f, T::percent },
                               { "Mix", "Adjusts the mix balance", 1.0f, T::percent } } },
                           true, 0.0f, false,
                           { { "Stage", "Sets the amout of phaser stages", 'j', 0.0f, T::phaserStages, 4.0, 1.0, 0.85, 0.85f, true } },
                           { 0.86f, 0.6f }, true, 3 })
{
}
