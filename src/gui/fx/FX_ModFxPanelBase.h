#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/widgets/ChorusWaveButton.h"
#include "gui/widgets/ClockTypeButton2.h"

#include <array>
#include <vector>

/** What the modulation-effect panels (chorus, flanger, BBP flanger, phaser) share: six modulatable
    knobs "c" to "h" under their captions in a grid of three by two, the waveform selector "i0" and
    the unit's number boxes in a top row, the "inv" toggle "k0", and, in the rate-switching units,
    the "sync" toggle "l0", the clock type "m0" and the synced rate knob "n0", which takes the Rate
    knob's place and modulation slots while sync is on.

    A panel is one Unit description; the base builds, binds, writes, enables and lays out
    everything from it. [message thread] */
class FX_ModFxPanelBase : public FX_UnitPanelBase
{
public:
    /** One of the six knobs, in the order "c" to "h". */
    struct Knob
    {
        const char* caption;
        const char* tooltip;
        float defaultValue;
        juce::String (*text) (double);
        bool bipolar = false;
    };

    /** A number box of the top row, under its letter, with its caption to its left. */
    struct Box
    {
        const char* caption;
        const char* tooltip;
        char letter;
        float defaultValue;
        juce::String (*text) (double);
        /** The box's range is 0 .. maximum, in steps of interval (0: continuous). */
        double maximum = 1.0;
        double interval = 0.0;
        double fontSize = 0.72;
        float captionSize = 0.9f;
        /** The box is not marked read-only (it has no text box to edit either way). */
        bool textEditable = false;
    };

    /** How the top row places its boxes: one group right of the waveform selector, right-aligned
        over groupShare of the free space, its caption taking captionShare of it; or, with split,
        over the whole row, the first box from the left and the second at the right end, each group
        over groupShare of the row and its caption over captionShare of its group. With split the
        waveform selector, if any, stands at the right end of the first knob's caption cell. */
    struct TopRow
    {
        float groupShare;
        float captionShare;
        bool split = false;
    };

    struct Unit
    {
        const char* presetExtension;
        const char* title;
        float titleSize;
        std::array<Knob, 6> knobs;
        /** The waveform selector "i0" and the "inv" toggle "k0" exist (all units but the
            tri-chorus). */
        bool waveAndInv;
        float waveDefault;
        /** The waveform buttons show the falling and the rising ramp in place of Sin and Tri. */
        bool rampWaves;
        std::vector<Box> boxes;
        TopRow topRow;
        bool rateSwitching;
        /** The "inv" toggle shares the caption cell of this knob (0 .. 5). */
        int invKnob;
    };

    static constexpr float widthFactorOfUnits = 1.04f;
    static constexpr int syncRepaintDelayMs = 150;
    static constexpr int clockRepaintDelayMs = 100;
    static constexpr double syncedRateDefault = 8.0;
    /** The knobs' value texts, at this share of their box's height. */
    static constexpr double knobTextSize = 0.65;

    ~FX_ModFxPanelBase() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    /** Writes the unit's defaults without undo. */
    void initialize() override;
    /** Enables every control and the track box with the power. */
    void onoffButtonStateChange() override;
    void resized() override;
    /** The clock type's command 1000 redraws the synced rate, whose text names the clock type. */
    void handleCommandMessage (int commandId) override;

    /** The names of the synced rates, index 0 .. 13. */
    static const juce::StringArray& divisionNames();
    /** The division name of clamp(int(value), 0, 13), then "T" or "D" for clock type 1 or 2. */
    static juce::String syncedRateText (double value, int clockIndex);

    bool isOn() const { return powerButton.getToggleState(); }

    FxPanelMakers make { *this };
    juce::DrawablePath topRowBg;
    ChorusWaveButton waveButton;
    std::array<juce::Label, 6> knobLabels;
    std::array<QoModulatableKnob, 6> knobs;
    std::array<juce::Label, 2> boxLabels;
    std::array<juce::Slider, 2> boxSliders;
    juce::TextButton invButton;
    ClockTypeButton2 clockTypeButton;
    QoModulatableKnob syncRateKnob;
    juce::TextButton syncButton;

protected:
    FX_ModFxPanelBase (int fxId, FxDataHandler&, Unit);

private:
    /** Shows the free or the synced rate by the sync toggle, and lays the panel out again. */
    void syncChanged();
    void layOutTopRow (juce::Rectangle<int> row);
    static int share (float factor, int n) noexcept { return (int) (factor * (float) n); }

    struct SyncListener : juce::Value::Listener
    {
        explicit SyncListener (FX_ModFxPanelBase& p) : panel (p) {}
        void valueChanged (juce::Value&) override { panel.syncChanged(); }
        FX_ModFxPanelBase& panel;
    };

    const Unit unit;
    std::vector<FxUnitDefaults::Control> defaults;
    std::vector<juce::Component*> poweredControls;
    SyncListener syncListener { *this };
    QoDelayedCall rateRepaint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ModFxPanelBase)
};
