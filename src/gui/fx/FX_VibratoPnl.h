#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"

#include <array>

/** The VIBRATO unit (FxId 9): a strip with the high-pass and low-pass number boxes over a grid of
    four knobs, Rate and Depth, then Stereo and Gain. [message thread] */
class FX_VibratoPnl : public FX_UnitPanelBase
{
public:
    FX_VibratoPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void resized() override;
    /** Lays the controls out in the content rectangle content, less its margin. */
    void layOutContent (juce::Rectangle<int> content);

    /** Hz with two decimals cut, padded with spaces to five characters, then "Hz": "0.1  Hz". */
    static juce::String rateText (double v);
    static juce::String hpText (double v);
    static juce::String lpText (double v);

    FxPanelMakers make { *this };
    juce::DrawablePath stripBox;
    std::array<juce::Label, 4> captions;
    std::array<QoModulatableKnob, 4> knobs;
    juce::Label hpCaption, lpCaption;
    juce::Slider hpBox, lpBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_VibratoPnl)
};
