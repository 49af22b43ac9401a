#pragma once

#include "gui/fx/FX_FilterUnitPanelBase.h"

/** The ladder's three modes, "LP", "BP", "HP". [message thread] */
class LadderModeButton : public FilterModeButton
{
public:
    LadderModeButton();
};

/** The LADDER unit (FxId 16): a low-, band- or high-pass with Cutoff, Reso and Drive, and the
    Smooth number box beside the mode selector for how gently the frequency follows.
    [message thread] */
class FX_LadderPnl : public FX_FilterUnitPanelBase
{
public:
    FX_LadderPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    static juce::String percentText (double v);
    static juce::String smoothText (double v);

    juce::Label smoothCaption;
    juce::Slider smoothSlider;

protected:
    void layOutMiddleRow (juce::Rectangle<int> row, int displayBoxHeight, juce::Path& boxes) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_LadderPnl)
};
