#pragma once

#include "gui/fx/FX_ModFxPanelBase.h"

/** The CHORUS unit (FxId 7): rate, delay, depth, feedback, stereo width and mix, a high-pass and a low-pass, the waveform and feedback inversion. [message thread] */
class FX_ChorusPnl : public FX_ModFxPanelBase
{
public:
    FX_ChorusPnl (int fxId, FxDataHandler&);
};
