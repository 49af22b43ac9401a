#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/LofiDispPanel.h"
#include "gui/widgets/DistModeSelector.h"

#include <array>

/** The LOFI unit (FxId 20): the reduction's character, SR, Bit, Quality and Mix knobs, HP and
    LP number boxes, and the display of a sine held and quantised as the engine does it.
    [message thread] */
class FX_LofiPnl : public FX_UnitPanelBase
{
public:
    FX_LofiPnl (int fxId, FxDataHandler&);

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** 100 Hz .. 44.1 kHz: tenths of a hertz below 1 kHz, hundredths of a kilohertz above. */
    static juce::String rateText (double v);
    /** "1 Bit" .. "16 Bit". */
    static juce::String bitText (double v);

    FxPanelMakers make { *this };
    juce::DrawablePath bgPath;
    LofiDispPanel display;
    LofiModeButton modeSelector;
    std::array<juce::Label, 4> knobLabels;
    std::array<QoModulatableKnob, 4> knobs;
    std::array<juce::Label, 2> filterLabels;
    juce::Slider hpSlider, lpSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_LofiPnl)
};
