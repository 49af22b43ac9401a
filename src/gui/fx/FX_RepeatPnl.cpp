/*
 * Passes the repeat unit's strings to the shared playback panel and adds nothing else.
 */
#include "gui/fx/FX_RepeatPnl.h"

FX_RepeatPnl::FX_RepeatPnl (int id, FxDataHandler& fxDataToUse)
    : FX_PlaybackPanelBase (id, fxDataToUse,
                            { ".fxrpt", "REPEAT", "REPEAT", "repeat",
                              "Activates the effect, records the input signal and playback it" })
{
}
