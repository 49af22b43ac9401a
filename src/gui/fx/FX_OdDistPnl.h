#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/widgets/DistModeSelector.h"

#include <array>

/** The OD/DIST unit (FxId 22): the drive type, Drive, Gain and Mix knobs, and the Low, Mid and
    High band gains (±10 dB) in a box across the top. [message thread] */
class FX_OdDistPnl : public FX_UnitPanelBase
{
public:
    FX_OdDistPnl (int fxId, FxDataHandler&);

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** ±10 dB in tenths: "+" when v > 0.5 (0.2575 → "-4.9 dB"). */
    static juce::String bandText (double v);

    FxPanelMakers make { *this };
    juce::DrawablePath bandBox;
    OdDistModeButton driveTypeSelector;
    std::array<juce::Label, 3> knobLabels;
    std::array<QoModulatableKnob, 3> knobs;
    std::array<juce::Label, 3> bandLabels;
    std::array<juce::Slider, 3> bandSliders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_OdDistPnl)
};
