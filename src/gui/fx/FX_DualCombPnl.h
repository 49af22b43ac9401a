#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"

#include <array>

/** The DUAL COMB unit (FxId 13): the "Long" switch of each comb and "XFB" over two rows of three
    knobs, Delay1, Delay2, FB, then Tone, Gain, Mix; a "Long" switch chooses the range its comb's
    delay text reads. [message thread] */
class FX_DualCombPnl : public FX_UnitPanelBase
{
public:
    FX_DualCombPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void resized() override;
    /** Lays the controls out in the content rectangle content, less its margin. */
    void layOutContent (juce::Rectangle<int> content);

    /** The delay of a comb in ms, cut to two decimals: 1 to 35 ms, or 1 to 300 ms when long. */
    static juce::String delayText (double v, bool isLong);
    static juce::String toneText (double v);

    FxPanelMakers make { *this };
    juce::SharedResourcePointer<QoCLAF_DirButton> switchLook;
    std::array<juce::Label, 6> captions;
    std::array<QoModulatableKnob, 6> knobs;
    /** The first comb's "Long", the second's, "XFB". */
    std::array<juce::TextButton, 3> switches;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DualCombPnl)
};
