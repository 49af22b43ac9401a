#pragma once

#include "gui/fx/FX_ReverbPanelBase.h"
#include "gui/widgets/ModVerbModButton.h"

/** The MODVERB unit (FxId 32): the reverb section at the left; at the right, past a separator
    line, where the modulation acts ("Input" or "Tail", "m0") and its rate "n" and depth "o".
    [message thread] */
class FX_ModVerbPnl : public FX_ReverbPanelBase
{
public:
    FX_ModVerbPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** floor((e^(ln 300 · v) − 1) / 299 · 496 + 5) hundredths of a hertz, padded to five
        characters before "Hz". */
    static juce::String modRateText (double v);

    std::array<juce::Label, 2> modLabels;
    QoModulatableKnob modRateKnob;
    QoModulatableKnob modDepthKnob;
    juce::Label modPosLabel;
    ModVerbModButton modPosButton;

protected:
    void layOut (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ModVerbPnl)
};
