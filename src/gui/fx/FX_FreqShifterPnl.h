#pragma once

#include "gui/fx/FX_ShifterPanelBase.h"
#include "gui/laf/QoCLAF_IconLabels.h"

/** The FREQ SHIFTER unit (FxId 26): Freq (about ±1 kHz), Fine (±50 Hz), the left-right offset
    and mix, under the sideband section: the slider "g0" between the lower ("Down") and the upper
    ("Up") sideband with its modulation pair. [message thread] */
class FX_FreqShifterPnl : public FX_ShifterPanelBase
{
public:
    FX_FreqShifterPnl (int fxId, FxDataHandler&);
    ~FX_FreqShifterPnl() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** 1 + 1000.1 · (e^(ln 20 · |2v − 1|) − 1) / 19 Hz, signed, with no blank before its unit. */
    static juce::String freqText (double v);
    /** floor(50.15 · |2v − 1|) Hz, signed. */
    static juce::String fineText (double v);
    /** floor(600 v − 300) tenths of a percent, "+" above 0.5. */
    static juce::String offsetText (double v);

    PairOfModKnobs sidebandModKnobs;
    juce::Label sidebandLabel;
    std::array<juce::Label, 2> sidebandIcons;
    juce::Slider sidebandSlider;

protected:
    void layOutTop (juce::Rectangle<int> box) override;

private:
    juce::SharedResourcePointer<QoCLAF_SvgLabel> svgLabelLook;
    juce::SharedResourcePointer<QoCLAF_HoriSlider> horiSliderLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FreqShifterPnl)
};
