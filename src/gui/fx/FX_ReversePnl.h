#pragma once

#include "gui/fx/FX_PlaybackPanelBase.h"

/** The REVERSE unit (FxId 39): records its input while activated and plays it back reversed.
    [message thread] */
class FX_ReversePnl : public FX_PlaybackPanelBase
{
public:
    FX_ReversePnl (int fxId, FxDataHandler&);
};
