#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/widgets/DistModeSelector.h"

#include <array>

/** The PULSEMOD unit (FxId 24): the input rectifier, PW, Train, Amp, Gain and Mix knobs, and the
    HP and LP number boxes in a box across the top. Its initialize keeps the rectifier mode.
    [message thread] */
class FX_PulseModPnl : public FX_UnitPanelBase
{
public:
    FX_PulseModPnl (int fxId, FxDataHandler&);

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** 20.05 Hz .. 1001 Hz. */
    static juce::String hpText (double v);
    /** 800.05 Hz .. 20001 Hz. */
    static juce::String lpText (double v);

    FxPanelMakers make { *this };
    juce::DrawablePath bgPath;
    RectModeButton rectSelector;
    std::array<juce::Label, 5> knobLabels;
    std::array<QoModulatableKnob, 5> knobs;
    juce::Label hpLabel, lpLabel;
    juce::Slider hpSlider, lpSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PulseModPnl)
};
