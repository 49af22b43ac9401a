#pragma once

#include "gui/fx/FX_ModFxPanelBase.h"

/** The BBP FLANGER unit (FxId 11): rate, depth, feedback, stereo width, output gain and mix, a high-pass, a falling or rising ramp, feedback inversion and a tempo-synced rate. [message thread] */
class FX_BBPFlangerPnl : public FX_ModFxPanelBase
{
public:
    FX_BBPFlangerPnl (int fxId, FxDataHandler&);
};
