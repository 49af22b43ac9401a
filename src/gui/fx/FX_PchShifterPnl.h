#pragma once

#include "gui/fx/FX_ShifterPanelBase.h"

/** The PITCH SHIFTER unit (FxId 25): Tune in whole semitones and Fine in cents, grain size and
    mix, under an empty plate. [message thread] */
class FX_PchShifterPnl : public FX_ShifterPanelBase
{
public:
    FX_PchShifterPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** The nearest semitone, "+" above 0, then " st". */
    static juce::String tuneText (double semitones);
    /** floor((v − 0.5) × 100) cents, "+" above 0.5, then " ct". */
    static juce::String fineText (double v);
    /** The nearest millisecond of 5 + 145 v, then " ms". */
    static juce::String grainText (double v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PchShifterPnl)
};
