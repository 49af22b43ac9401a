#pragma once

#include "gui/fx/FX_FilterUnitPanelBase.h"

/** The biquad's seven modes, "LP" to "HI"; every followed change re-applies the Gain rule of the
    FX_BiquadPnl around it. [message thread] */
class BiquadModeButton : public FilterModeButton
{
public:
    BiquadModeButton();

private:
    void followed() override;
};

/** The BIQUAD unit (FxId 15): a second-order filter of seven modes with Cutoff, Q and Gain; the
    Gain knob and its caption are usable only in the modes that have a gain ("LO", "BELL", "HI"),
    whatever the power. [message thread] */
class FX_BiquadPnl : public FX_FilterUnitPanelBase
{
public:
    FX_BiquadPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** Enables the Gain knob and caption exactly in the modes above "NOTCH". */
    void applyGainRule();

    static juce::String qText (double v);

protected:
    void layOutMiddleRow (juce::Rectangle<int> row, int displayBoxHeight, juce::Path& boxes) override;
    void applyOwnRules() override { applyGainRule(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_BiquadPnl)
};
