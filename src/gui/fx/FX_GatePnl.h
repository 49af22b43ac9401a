#pragma once

#include "gui/fx/DynLevelDisplay.h"
#include "gui/fx/DynTimeBoxes.h"
#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"

#include <array>

/** The GATE unit (FxId 28): Thresh and Ratio knobs, Attack and Release boxes and the level
    display, whose curve follows every change of the threshold and ratio (a drag, an undo, a
    preset). [message thread] */
class FX_GatePnl : public FX_UnitPanelBase
{
public:
    FX_GatePnl (int fxId, FxDataHandler&);

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** −60 .. 0 dB. */
    static juce::String thresholdText (double v);
    /** As the compressor's, "Inf  :  1" at 1. */
    static juce::String ratioText (double v);

    FxPanelMakers make { *this };
    juce::DrawablePath displayPanel, boxPanel;
    GateDispPanel display;
    std::array<juce::Label, 2> knobLabels;
    std::array<QoModulatableKnob, 2> knobs;
    DynTimeBoxes timeBoxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_GatePnl)
};
