/*
 * Sets up the shared delay panel with its plain layout and identity.
 */
#include "gui/fx/FX_SmpDLPnl.h"

FX_SmpDLPnl::FX_SmpDLPnl (int id, FxDataHandler& fxDataToUse) : FX_DelayPanelBase (id, fxDataToUse, Layout::plain)
{
    setUnitIdentity (".fxsmpdl", "SIMPLE DLY", 0.76f, 1.3f);
}
