/*
 * Passes the reverse unit's strings to the shared playback panel, adding no behaviour of its own.
 */
#include "gui/fx/FX_ReversePnl.h"

FX_ReversePnl::FX_ReversePnl (int id, FxDataHandler& fxDataToUse)
    : FX_PlaybackPanelBase (id, fxDataToUse,
                            { ".fxrvrs", "REVERSE", "Reverse", "reverse",
                              "Activates the effect, records the input signal and playback it reversely" })
{
}
