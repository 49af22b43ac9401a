#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/widgets/ClockTypeButton2.h"

#include <array>
#include <vector>

/** What the trigger and time effect panels (trigger envelope, repeat, reverse, tape stop) share
    beyond the frame: the makers, the background boxes and the CTRL SEQ message, the trigger
    control that the message replaces while a control-sequencer track gates the unit, the controls
    enabled with the unit's power, and for the tempo-synced units the switch between the free and
    the synced time knob.

    A panel builds its controls with make, names its trigger control (setTriggerControl), its
    powered controls in order (poweredControls) and its sync parts (setTimeSync), binds in
    prepareParams and ends it with finishBinding. [message thread] */
class FX_TimeFxPanelBase : public FX_UnitPanelBase
{
public:
    /** The command ClockTypeButton2 posts when its index has followed the bound value. */
    static constexpr int clockTypeCommand = ClockTypeButton2::followedCommand;

    ~FX_TimeFxPanelBase() override;

    /** Lays out the frame, and, unless minimised, the panel in the content less its margin. */
    void resized() override;
    /** Hides the CTRL SEQ message while the panel or a parent is disabled (the rack's power). */
    void enablementChanged() override;
    /** Command 1000 repaints the synced time knob, whose text names the clock type. */
    void handleCommandMessage (int commandId) override;
    /** Writes the panel's defaults (its rows of FxUnitDefaults) without undo. */
    void initialize() override;
    /** The trigger control shows without a track; the message with one, on a unit that is on. */
    void ctrlSqTargetIsChanged() override;
    /** Enables the powered controls and the track box with the power. */
    void onoffButtonStateChange() override;

    /** The control-sequencer track gating the unit, 0 for none. */
    int getTrack() const { return ctrlSeqTarget.getTrack(); }
    bool isOn() const { return powerButton.getToggleState(); }

    /** The highest rate index a synced time text reads. */
    static constexpr int maxRateIndex = 8;

    /** The text of a synced time: names[index] (index the knob's value clamped to 0 ..
        maxRateIndex and into names), then "T" or "D" for the clock type's triplet or dotted
        index. */
    static juce::String syncedTimeText (const juce::StringArray& names, double value, int clockIndex);

    /** One knob of a panel's main row of four, under its caption. */
    struct KnobRow
    {
        const char* caption;
        const char* tooltip;
        char letter;
        float defaultValue;
        /** The caption's own font size. */
        double captionSize;
        /** The value text; nullptr where the panel sets it itself. */
        juce::String (*text) (double) = nullptr;
    };
    using KnobRows = std::array<KnobRow, 4>;
    using Captions = std::array<juce::Label, 4>;
    using Knobs = std::array<QoModulatableKnob, 4>;

protected:
    /** The frame of fxId with head, preset extension, title (theme colours 6 and 8 at
        titleSize) and width factor; the background boxes and the message go in first. */
    FX_TimeFxPanelBase (int fxId, FxDataHandler&, const juce::String& presetExtension, const juce::String& title,
                        float titleSize, float widthFactor, std::vector<FxUnitDefaults::Control> defaultRows);

    void setTriggerControl (juce::Component& button, juce::Component& modulation);
    /** Sync toggle, the two time knobs sharing one place, and the clock type shown with sync;
        the synced knob's text names its rate among rateNames and the clock type. */
    void setTimeSync (juce::TextButton& syncButton, juce::Component& freeTime, QoModulatableKnob& syncedTime,
                      ClockTypeButton2& clockType, const juce::StringArray& rateNames);
    /** The end of every prepareParams: preset exclusions of the modulated rows, track binding,
        the sync state, the trigger control's visibility and, 100 ms later, the power state. */
    void finishBinding (QoParamAttacher&);

    /** Lays out the panel's own controls in inner, the content less its margin (0.03 of its
        height, 1 to 12 pixels). */
    virtual void layOut (juce::Rectangle<int> inner) = 0;
    /** factor × n in single precision, truncated: the layouts' proportions. */
    static int share (float factor, int n) noexcept { return (int) (factor * (float) n); }

    /** The captions of the knob row (theme colour 15, each at its own size), powered. */
    void makeCaptions (Captions&, const KnobRows&);
    /** The knobs of the knob row, named by their captions, with their tooltips, powered. */
    void makeKnobs (Knobs&, const KnobRows&);
    /** Binds a knob of the row to head + letter over 0 .. 1 and installs its value text. */
    void bindKnob (QoModulatableKnob&, const KnobRow&, QoParamAttacher&);

    /** The trigger's box, rounded on its left, and its modulation pair's box, rounded on its
        right. */
    static juce::Path triggerBoxes (juce::Rectangle<int> button, juce::Rectangle<int> pair);
    /** Sets the background boxes and lays the message out in box at height. */
    void setBoxes (const juce::Path& boxes, juce::Rectangle<int> messageBox, float messageHeight);
    /** The knob row at top with height: four columns centred in area, captions over knobs. */
    static void layOutKnobRow (Captions&, Knobs&, juce::Rectangle<int> area, int top, int height);

    FxPanelMakers make { *this };

public:
    juce::DrawablePath backgroundShape;
    juce::DrawablePath ctrlSeqOverlay;

protected:
    /** Enabled and disabled with the unit's power, in this order. */
    std::vector<juce::Component*> poweredControls;

private:
    void syncChanged();

    /** The sync toggle's value; the frame's own listener serves the power button. */
    struct SyncListener : juce::Value::Listener
    {
        explicit SyncListener (FX_TimeFxPanelBase& p) : panel (p) {}
        void valueChanged (juce::Value&) override { panel.syncChanged(); }
        FX_TimeFxPanelBase& panel;
    };

    const std::vector<FxUnitDefaults::Control> defaults;
    juce::Component* trigger = nullptr;
    juce::Component* triggerModulation = nullptr;
    juce::TextButton* sync = nullptr;
    juce::Component* freeTimeKnob = nullptr;
    QoModulatableKnob* syncTimeKnob = nullptr;
    ClockTypeButton2* clock = nullptr;
    SyncListener syncListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TimeFxPanelBase)
};
