#pragma once

#include "gui/fx/FX_KnobColumnPanel.h"

/** The ENV SHAPER unit (FxId 29): Attack and Sustain emphasis (±100) and Mix.
    [message thread] */
class FX_EnvShaperPnl : public FX_KnobColumnPanel
{
public:
    FX_EnvShaperPnl (int fxId, FxDataHandler&);

};
