#pragma once

#include "gui/fx/FX_TimeFxPanelBase.h"

/** The TAPE STOP unit (FxId 38): the stop time, free in ms or synced in note divisions with a
    clock type, and the Pause button with its modulation pair. [message thread] */
class FX_TapeStopPnl : public FX_TimeFxPanelBase
{
public:
    FX_TapeStopPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    static juce::String freeTimeText (double v);
    static const juce::StringArray& rateNames();

    juce::Label timeLabel;
    QoModulatableKnob freeTimeKnob;
    QoModulatableKnob syncTimeKnob;
    ClockTypeButton2 clockTypeButton;
    juce::TextButton syncButton;
    juce::TextButton pauseButton;
    PairOfModKnobs pauseModKnobs;

protected:
    void layOut (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TapeStopPnl)
};
