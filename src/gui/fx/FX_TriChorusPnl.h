#pragma once

#include "gui/fx/FX_ModFxPanelBase.h"

/** The TRI CHORUS unit (FxId 8): three voices with a modulation depth each (left, centre, right),
    a shared rate, stereo width and mix, a high-pass and a low-pass. [message thread] */
class FX_TriChorusPnl : public FX_ModFxPanelBase
{
public:
    FX_TriChorusPnl (int fxId, FxDataHandler&);
};
