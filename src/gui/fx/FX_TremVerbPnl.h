#pragma once

#include "gui/fx/FX_ReverbPanelBase.h"
#include "gui/widgets/ClockTypeButton2.h"
#include "gui/widgets/ModVerbModButton.h"

/** The TREMVERB unit (FxId 33): the reverb section at the left; at the right, past a separator
    line, the tremolo: before or after the reverb ("Pre" or "Post", "m0"), its rate free ("n") or
    synced to the tempo ("p0", a note division with a clock type "r0", while sync "q0" is on; its
    assignments are those of "n"), and its depth "o". [message thread] */
class FX_TremVerbPnl : public FX_ReverbPanelBase
{
public:
    FX_TremVerbPnl (int fxId, FxDataHandler&);
    ~FX_TremVerbPnl() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    /** The clock type's command repaints the synced rate, whose text names it. */
    void handleCommandMessage (int commandId) override;

    /** floor(1996 (e^(ln 96 · v) − 1) / 95 + 5) hundredths of a hertz, padded to five characters
        before "Hz". */
    static juce::String freeRateText (double v);
    /** The note divisions of the synced rate, longest first. */
    static const juce::StringArray& rateNames();

    std::array<juce::Label, 2> tremoloLabels;
    QoModulatableKnob freeRateKnob;
    QoModulatableKnob depthKnob;
    QoModulatableKnob syncRateKnob;
    juce::Label tremoloLabel;
    ModVerbModButton positionButton;
    ClockTypeButton2 clockTypeButton;
    juce::TextButton syncButton;

protected:
    void layOut (juce::Rectangle<int> inner) override;

private:
    /** Shows the free or the synced rate knob, and the clock type with the latter. */
    void syncChanged();

    struct SyncListener : juce::Value::Listener
    {
        explicit SyncListener (FX_TremVerbPnl& p) : panel (p) {}
        void valueChanged (juce::Value&) override { panel.syncChanged(); }
        FX_TremVerbPnl& panel;
    };
    SyncListener syncListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TremVerbPnl)
};
