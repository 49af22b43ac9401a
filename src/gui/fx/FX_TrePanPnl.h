#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoPropertyFollower.h"
#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/TrePanWaveButton.h"
#include "gui/fx/TrePanWaveDispPanel.h"
#include "gui/widgets/ClockTypeButton2.h"

#include <array>
#include <vector>

/** The TREPAN unit (FxId 14): a top strip with the "sync" toggle over the clock type, the
    waveform selector and the live waveform display; beneath, two rows of three knobs: Rate,
    Depth, Shape, then StartPos, L-R Ofst, Gain. The rate is free ("c", in Hz) or, while sync
    "i0" is on, a note division ("k0", with the clock type "j0"), whose knob takes the free one's
    place and modulation slots. [message thread] */
class FX_TrePanPnl : public FX_UnitPanelBase
{
public:
    /** The knobs in grid order: row 1 Rate, Depth, Shape; row 2 StartPos, L-R Ofst, Gain. */
    enum Knob
    {
        rate,
        depth,
        shape,
        startPos,
        lrOffset,
        gain
    };
    static constexpr int syncRepaintDelayMs = 150;
    static constexpr int clockRepaintDelayMs = 100;
    static constexpr double syncedRateDefault = 4.0;

    FX_TrePanPnl (int fxId, FxDataHandler&);
    ~FX_TrePanPnl() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    /** Writes the unit's 41 defaults without undo, the unbound "k1" .. "k4" among them. */
    void initialize() override;
    /** Enables the controls with the power and shows the display only while the unit is on. */
    void onoffButtonStateChange() override;
    /** The clock type's command 1000 redraws the synced rate, whose text names the clock type. */
    void handleCommandMessage (int commandId) override;
    void resized() override;
    /** Lays the controls out in the content rectangle content, less its margin. */
    void layOutContent (juce::Rectangle<int> content);

    /** The synced rate of a knob value (truncated, held to 0 .. 8) and clock type: "1/4", "1/4T". */
    static juce::String syncedRateText (double value, int clockIndex);

    bool isOn() const { return powerButton.getToggleState(); }

    FxPanelMakers make { *this };
    juce::DrawablePath waveDispBg;
    std::array<juce::Label, 6> knobLabels;
    std::array<QoModulatableKnob, 6> knobs;
    QoModulatableKnob syncRateKnob;
    TrePanWaveButton waveButton;
    ClockTypeButton2 clockTypeButton;
    juce::TextButton syncButton;
    TrePanWaveDispPanel waveDisp;

private:
    /** Shows the synced rate and the clock type, or the free rate, by the sync toggle. */
    void syncButtonClicked();

    /** Enabled and disabled with the unit's power, in this order. */
    std::vector<juce::Component*> poweredControls;
    QoDelayedCall rateRepaint;
    QoPropertyFollower syncFollower { [this] { syncButtonClicked(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TrePanPnl)
};
