#pragma once

#include "gui/fx/FX_PlaybackPanelBase.h"

/** The REPEAT unit (FxId 40): records its input while activated and plays the recording back in
    a loop. [message thread] */
class FX_RepeatPnl : public FX_PlaybackPanelBase
{
public:
    FX_RepeatPnl (int fxId, FxDataHandler&);
};
