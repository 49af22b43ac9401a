#pragma once

#include "gui/fx/FX_DelayPanelBase.h"

/** The multi-tap delay's panel ("F_B4_"): the shared delay controls in their multi-tap variant,
    with Time Spread "p" (the base's spare knob, captioned "Time Sprd") beside the time.
    [message thread] */
class FX_MTapDLPnl : public FX_DelayPanelBase
{
public:
    FX_MTapDLPnl (int fxId, FxDataHandler&);

protected:
    void bindSection (QoParamAttacher&) override;
    void writeSectionDefaults() override;
    /** The knob follows the power; its caption stays enabled. */
    void sectionPowerChanged (bool on) override;
};
