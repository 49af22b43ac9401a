#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/laf/QoCLAF_IconLabels.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/ClockTypeButton2.h"

#include <array>
#include <vector>

/** What the six delay panels share: the delay time, free ("Time", "k0") or tempo-synced
    ("STime", "j0", shown with the clock type "i0" while "sync" "h0" is on; both take their
    modulation from j1 .. j4), the left-right offset "c", feedback "l" with its xfb "n0" and inv
    "o0" toggles, high-pass "f" and low-pass "g", input "u" and mix "m", ping-pong "d0" with its
    Swap "e0", REV "A0", and the ducking boxes Sens "w0" and Rel "x0".

    A delay panel sets its identity in its constructor and adds its own controls through four
    hooks: bindSection (after the shared bindings, before the track), writeSectionDefaults (after
    the shared defaults), sectionPowerChanged (after the shared controls follow the power) and
    layOutSection (the part of the content right of the shared controls, for a panel made with a
    section). [message thread] */
class FX_DelayPanelBase : public FX_UnitPanelBase
{
public:
    /** The shared knobs, in the order of knobs and knobLabels. */
    enum Knob { timeKnob, lrOffsetKnob, fbKnob, hpKnob, lpKnob, inputKnob, mixKnob, numKnobs };

    static constexpr int syncRepaintDelayMs = 150;
    static constexpr int clockRepaintDelayMs = 100;
    /** The knobs' value texts, at this share of their box's height. */
    static constexpr double knobTextSize = 0.65;
    /** The shared controls take this many times the content's height in width when a section
        stands beside them. */
    static constexpr float sharedWidthPerHeight = 1.26455f;

    ~FX_DelayPanelBase() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    /** The shared defaults, then the section's, without undo. */
    void initialize() override;
    void onoffButtonStateChange() override;
    void resized() override;
    /** The clock type's command 1000 redraws the STime text, which names the clock type. */
    void handleCommandMessage (int commandId) override;

    /** The synced delay times, index 0 .. 7: "1/128" .. "1/1". */
    static const juce::StringArray& divisionNames();
    /** The division of clamp (int (value), 0, 7), then "T" or "D" for clock type 1 or 2. */
    static juce::String syncedTimeText (double value, int clockIndex);

    bool isOn() const { return powerButton.getToggleState(); }

    FxPanelMakers make { *this };
    juce::SharedResourcePointer<QoCLAF_DirButton> dirButtonLook;
    juce::SharedResourcePointer<QoCLAF_SvgLabel> svgLabelLook;
    /** The multi-tap delay's variant: sync and clock type in the top-left box, Time Spread (the
        spare knob) in the knob row, no ping-pong place. */
    const bool multiTapLayout;
    juce::DrawablePath backdropPath;
    /** The line between the shared controls and a section. */
    juce::DrawablePath dividerPath;
    ClockTypeButton2 clockTypeButton;
    std::array<juce::Label, numKnobs> knobLabels;
    std::array<QoModulatableKnob, numKnobs> knobs;
    QoModulatableKnob syncTimeKnob;
    juce::TextButton xfbButton, invButton, pingPongButton, revButton, swapButton, syncButton;
    juce::Label spareLabel;
    QoModulatableKnob spareKnob;
    juce::Label duckLabel;
    std::array<juce::Label, 2> duckLabels;
    juce::Slider duckSensBox, duckRelBox;

protected:
    enum class Layout { plain, multiTap, withSection };

    FX_DelayPanelBase (int fxId, FxDataHandler&, Layout);

    /** Binds the shared controls to the adopted unit tree, appends their modulation slots to
        the preset exclusions and asks for the first power refresh. */
    void prepareGlobalParams (QoParamAttacher&);
    /** The 52 shared defaults, from the track "0" to the release "x0". */
    void initGlobalParams();
    /** The shared controls and the track box follow the power; the Duck icon hides while off. */
    void updateOnOffStateOfGlobalComps();
    /** Places the shared controls in area: a top strip of the ping-pong (or, multi-tap, sync and
        clock type) and REV box beside the ducking box, over two rows of four knobs. xfb stands
        between the FB caption and inv, Swap under the sync toggle and the clock type; the
        multi-tap layout places neither ping-pong nor Swap. Nothing moves while minimised. */
    void resizeDelayGlobalComps (juce::Rectangle<int> area);

    /** The panel's own bindings, after the shared ones and before the track. */
    virtual void bindSection (QoParamAttacher&) {}
    /** The panel's own defaults, after the shared ones, without undo. */
    virtual void writeSectionDefaults() {}
    /** The panel's own controls follow the unit's power on. */
    virtual void sectionPowerChanged (bool /*on*/) {}
    /** Places the panel's own controls right of the shared ones and the divider. */
    virtual void layOutSection (juce::Rectangle<int> /*section*/) {}

    /** A knob of the panel's own, made as the shared knobs are. */
    void makeKnob (QoModulatableKnob&, const juce::String& name, const juce::String& tooltip);
    /** A rounded rectangle path with corners of 2 pixels. */
    static juce::Path roundedBox (juce::Rectangle<int> box);
    static int share (float factor, int n) noexcept { return (int) (factor * (float) n); }

private:
    /** Shows the free or the synced time by the sync toggle. */
    void syncButtonClicked();
    void pingPongChanged();
    void makeTextButton (juce::TextButton&, const juce::String& text);
    /** The two knob rows, four columns across the width w from x. */
    void layOutKnobRows (juce::Rectangle<int> rows, int x, int w);

    struct Follower : juce::Value::Listener
    {
        Follower (FX_DelayPanelBase& p, void (FX_DelayPanelBase::*f)()) : panel (p), reaction (f) {}
        void valueChanged (juce::Value&) override { (panel.*reaction)(); }
        FX_DelayPanelBase& panel;
        void (FX_DelayPanelBase::*reaction)();
    };

    const Layout layout;
    Follower syncFollower { *this, &FX_DelayPanelBase::syncButtonClicked };
    Follower pingPongFollower { *this, &FX_DelayPanelBase::pingPongChanged };
    QoDelayedCall timeRepaint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DelayPanelBase)
};
