#pragma once

#include "gui/fx/FX_ModFxPanelBase.h"

/** The FLANGER unit (FxId 10): rate, delay, depth, feedback, stereo width and mix, a high-pass, the waveform, feedback inversion and a tempo-synced rate. [message thread] */
class FX_FlangerPnl : public FX_ModFxPanelBase
{
public:
    FX_FlangerPnl (int fxId, FxDataHandler&);
};
