#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/mod/TwodLfoDdPanel.h"
#include "gui/mod/TwodLfoDispPanel.h"
#include "gui/mod/TwodLfoNumboxPanel.h"
#include "gui/mod/TwodLfoShapeButton.h"
#include "gui/widgets/RateCtrlPanel.h"

/** The editor of a 2D LFO, ModId 32 to 35: the figure display, the X and Y outputs to drag, the
    figure button with its popup, the rate, and "Shape" and "Size". [message thread] */
class Mod_TwodLfoPanel : public Mod_UnitPanelBase,
                         public juce::Value::Listener,
                         public juce::MultiTimer
{
public:
    static constexpr int popupTimer = 0;

    Mod_TwodLfoPanel (int modId, ModDataHandler&);
    ~Mod_TwodLfoPanel() override;

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;

    /** Shows the figure popup at the figure button, inside the modulation rack; nothing outside
        one. */
    void openShapeSelPanel();
    /** Picks figure 0..5 (limited) through the figure property, with undo. */
    void selectShape (int figure);

    const int unitIndex;
    TwodLfoDispPanel display;
    TwodLfoDdPanel ddPanel;
    RateCtrlPanel rateCtrl;
    TwodLfoNumboxPanel knobPanel;
    juce::Slider shapeHolder;
    TwodLfoShapeButton shapeButton;

private:
    QoDelayedCall followPower;
};
