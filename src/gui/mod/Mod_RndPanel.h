#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/mod/Mod_SahNumboxPanel.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/mod/SahCtrlButtonPanel.h"
#include "gui/mod/SahDispPanel.h"
#include "gui/widgets/RateCtrlPanel.h"

/** The editor of a random (sample-and-hold) unit, ModId 8 to 11: the live trace, "Bi" and
    "Lin", the rate, and "Smooth" and "Output". [message thread] */
class Mod_RndPanel : public Mod_UnitPanelBase
{
public:
    Mod_RndPanel (int modId, ModDataHandler&);
    ~Mod_RndPanel() override;

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;

    SahDispPanel display;
    SahCtrlButtonPanel buttonPanel;
    RateCtrlPanel rateCtrl;
    Mod_SahNumboxPanel numboxPanel;

private:
    QoDelayedCall followPower;
};
