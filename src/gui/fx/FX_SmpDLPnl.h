#pragma once

#include "gui/fx/FX_DelayPanelBase.h"

/** The simple delay's panel ("F_B0_"): the shared delay controls over the whole content.
    [message thread] */
class FX_SmpDLPnl : public FX_DelayPanelBase
{
public:
    FX_SmpDLPnl (int fxId, FxDataHandler&);
};
