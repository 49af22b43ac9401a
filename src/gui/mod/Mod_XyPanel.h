#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/mod/Mod_XyNumboxPanel.h"
#include "gui/mod/XyDispPanel.h"

/** The editor of an XY pad unit, ModId 16 to 19: the pad over the "X" and "Y" row. Its two
    outputs are dragged from the row's drag items; the frame's own drag item is hidden.
    [message thread] */
class Mod_XyPanel : public Mod_UnitPanelBase
{
public:
    Mod_XyPanel (int modId, ModDataHandler&);
    ~Mod_XyPanel() override;

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;

    const int xyIndex;
    XyDispPanel xyDispPanel;
    Mod_XyNumboxPanel numboxPanel;

private:
    QoDelayedCall followPower;
};
