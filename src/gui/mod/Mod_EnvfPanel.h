#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/mod/EnvfDispPanel.h"
#include "gui/mod/Mod_EnvfNumboxPanel.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"

/** The editor of an envelope follower, ModId 12 to 15: the side-chain switch "Ext" beside the
    live trace, and the In Gain, Rise, Fall and Delay knobs. [message thread] */
class Mod_EnvfPanel : public Mod_UnitPanelBase
{
public:
    Mod_EnvfPanel (int modId, ModDataHandler&);
    ~Mod_EnvfPanel() override;

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;

private:
    juce::SharedResourcePointer<QoCLAF_LfoButton> buttonLaf;

public:
    EnvfDispPanel display;
    Mod_EnvfNumboxPanel knobPanel;
    juce::TextButton extButton;

private:
    QoDelayedCall followPower;
};
