#pragma once

#include "gui/fx/FX_ModFxPanelBase.h"

/** The PHASER unit (FxId 12): rate, centre, depth, feedback, stereo width and mix, a stage count of 4 to 12, the waveform, feedback inversion and a tempo-synced rate. [message thread] */
class FX_PhaserPnl : public FX_ModFxPanelBase
{
public:
    FX_PhaserPnl (int fxId, FxDataHandler&);
};
