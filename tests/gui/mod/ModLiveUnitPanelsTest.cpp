/*
 * Runs the LFO, random, envelope, XY and 2D LFO panels inside a rack and reads back their texts,
 * colours, geometry and drawn paths. Control changes go into the unit's tree, under a head such as
 * M_A0_, and reach the panel through messages and timers. The moving displays take their values
 * from records in the processor's modDataHandler, which the tests fill by hand before calling the
 * display's update directly. Displays need a size before their paths mean anything, so those tests
 * call settle first.
 */
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/Mod_EnvfPanel.h"
#include "gui/mod/Mod_LfoPanel.h"
#include "gui/mod/Mod_RndPanel.h"
#include "gui/mod/Mod_TwodLfoPanel.h"
#include "gui/mod/Mod_XyPanel.h"
#include "gui/mod/TwodShapeSelPanel2.h"

#include <gtest/gtest.h>

using qoguitest::ModRack;
using qoguitest::RecalledModRack;

namespace
{
using T = QoVorbel4_ColorTheme;

// Adds the unit on first use and finds the same one afterwards, so repeated calls share its state.
// Asking for the wrong panel type throws std::bad_cast, which fails the test at that point.
template <typename Panel>
Panel& unit (ModRack& rack, int modId)
{
    if (rack.content.findUnit (modId) == nullptr)
        rack.add ({ modId });
    return dynamic_cast<Panel&> (*rack.content.findUnit (modId));
}

/** Lays the rack out and lets the deferred power state, bindings and selectors follow. */
void settle (ModRack& rack)
{
    rack.frame.setBounds (0, 0, 1000, 260);
    rack.frame.resized();
    qoguitest::runTimersDueWithin (150);
}

// Counts lineTo elements and leaves out the start of a subpath, so a path of n + 1 joined points
// gives n and a lone starting point gives 0.
int segments (const juce::Path& path)
{
    int n = 0;
    for (juce::Path::Iterator it (path); it.next();)
        n += it.elementType == juce::Path::Iterator::lineTo ? 1 : 0;
    return n;
}

// The position is relative to c, which is both the event's component and its originator. The press
// position equals the current one, so a drag is marked by the flag and not by any distance.
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p, bool dragged)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return { source, p, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, p, now, 1, dragged };
}
} // namespace

TEST (ModLiveUnitPanels, ValueTextsFollowTheirRows)
{
    RecalledModRack rack;
    using Get = juce::Slider& (*) (ModRack&);
    struct Row { Get slider; double value; const char* text; };
    const Get offset = [] (ModRack& r) -> juce::Slider& { return unit<Mod_LfoPanel> (r, 0).expansion.knob (1).valueSlider; };
    const Get phase = [] (ModRack& r) -> juce::Slider& { return unit<Mod_LfoPanel> (r, 0).expansion.knob (0).valueSlider; };
    const Get smooth = [] (ModRack& r) -> juce::Slider& { return unit<Mod_LfoPanel> (r, 0).expansion.knob (2).valueSlider; };
    const Get level = [] (ModRack& r) -> juce::Slider& { return unit<Mod_LfoPanel> (r, 0).expansion.knob (3).valueSlider; };
    const Get lfoRate = [] (ModRack& r) -> juce::Slider& { return unit<Mod_LfoPanel> (r, 0).rateCtrl.freeRateKnob.valueSlider; };
    const Get shape = [] (ModRack& r) -> juce::Slider& { return unit<Mod_TwodLfoPanel> (r, 32).knobPanel.knob (0).valueSlider; };
    const Get size = [] (ModRack& r) -> juce::Slider& { return unit<Mod_TwodLfoPanel> (r, 32).knobPanel.knob (1).valueSlider; };
    const Get rndSmooth = [] (ModRack& r) -> juce::Slider& { return unit<Mod_RndPanel> (r, 8).numboxPanel.knob (0).valueSlider; };
    const Get output = [] (ModRack& r) -> juce::Slider& { return unit<Mod_RndPanel> (r, 8).numboxPanel.knob (1).valueSlider; };
    const Get inGain = [] (ModRack& r) -> juce::Slider& { return unit<Mod_EnvfPanel> (r, 12).knobPanel.knob (0).valueSlider; };
    const Get rise = [] (ModRack& r) -> juce::Slider& { return unit<Mod_EnvfPanel> (r, 12).knobPanel.knob (1).valueSlider; };
    const Get fall = [] (ModRack& r) -> juce::Slider& { return unit<Mod_EnvfPanel> (r, 12).knobPanel.knob (2).valueSlider; };
    const Get delay = [] (ModRack& r) -> juce::Slider& { return unit<Mod_EnvfPanel> (r, 12).knobPanel.knob (3).valueSlider; };
    const Get xyX = [] (ModRack& r) -> juce::Slider& { return unit<Mod_XyPanel> (r, 16).numboxPanel.knob (0).valueSlider; };
    const Get xyY = [] (ModRack& r) -> juce::Slider& { return unit<Mod_XyPanel> (r, 16).numboxPanel.knob (1).valueSlider; };

    // Texts go down to the next lower step and keep the sign. Offset 0.501 is +0.2 and reads "+0",
    // while exactly 0.5 reads "0". Gain spans 48 dB, so 0.499 is -0.048 dB and reads "-0.1 dB",
    // but 0.501 is +0.048 dB and reads "+0 dB".
    const Row rows[] {
        { offset, 0.0, "-100" }, { offset, 0.25, "-50" }, { offset, 0.5, "0" }, { offset, 0.501, "+0" }, { offset, 0.75, "+50" },
        { offset, 1.0, "+100" }, { phase, 1.0, "360" }, { level, 0.999, "99" }, { level, 1.0, "100" }, { smooth, 0.0, "0%" },
        { lfoRate, (double) 0.3f, "0.31 Hz" },
        { shape, 0.0, "0" }, { shape, 0.3, "30" }, { shape, 0.999, "99" }, { size, 1.0, "100" },
        { rndSmooth, 0.37, "37%" }, { rndSmooth, 0.999, "99%" }, { output, 0.999, "99" }, { output, 0.5, "50" },
        { inGain, 0.0, "-24 dB" }, { inGain, 0.499, "-0.1 dB" }, { inGain, 0.5, "0 dB" }, { inGain, 0.501, "+0 dB" },
        { inGain, 1.0, "+24 dB" }, { rise, 0.999, "99%" }, { fall, (double) 0.3f, "30%" }, { fall, 1.0, "100%" },
        { delay, 0.0, "0 ms" }, { delay, 0.5, "99.4 ms" }, { delay, 1.0, "1 s" },
        { xyX, 0.5025, "+0" }, { xyX, 0.495, "-1" }, { xyX, 0.25, "-50" }, { xyY, 0.5, "0" }, { xyY, 0.0, "-100" },
    };
    // The text is asked for a given value without moving the slider, so the rows do not affect
    // each other and the knobs still hold their defaults for the checks below.
    for (const auto& r : rows)
        EXPECT_EQ (r.slider (rack).getTextFromValue (r.value), r.text) << r.value;

    // A new unit's knobs read their defaults.
    EXPECT_EQ (fall (rack).getTextFromValue (fall (rack).getValue()), "30%");
    EXPECT_EQ (lfoRate (rack).getTextFromValue (lfoRate (rack).getValue()), "0.31 Hz");
}

TEST (ModLiveUnitPanels, FramesNameTheirUnitsAndOutputs)
{
    RecalledModRack rack;
    struct Row { int modId; const char* title; const char* head; const char* x; const char* y; float width; juce::uint32 colour; };
    // A unit with two outputs numbers them in pairs: unit n owns 2n - 1 and 2n, so XY4 has XY7 and
    // XY8. A null y marks a unit with a single output on ddItem.
    const Row rows[] {
        { 0, "LFO1", "M_A0_", "LFO1", nullptr, 0.75377f, 0xff00502d },
        { 7, "LFO8", "M_A7_", "LFO8", nullptr, 0.75377f, 0xff00502d },
        { 8, "RND1", "M_B0_", "RND1", nullptr, 0.8190955f, 0xff765b00 },
        { 15, "ENV4", "M_C3_", "ENV4", nullptr, 0.75f, 0xff64162a },
        { 16, "XY1", "M_D0_", "XY1", "XY2", 0.7f, 0xff7c514e },
        { 19, "XY4", "M_D3_", "XY7", "XY8", 0.7f, 0xff7c514e },
        { 32, "2DLFO1", "M_G0_", "TDLFO1", "TDLFO2", 0.944724f, 0xff4f6126 },
        { 35, "2DLFO4", "M_G3_", "TDLFO7", "TDLFO8", 0.944724f, 0xff4f6126 },
    };
    for (const auto& r : rows)
    {
        rack.add ({ r.modId });
        auto& p = *rack.content.findUnit (r.modId);
        SCOPED_TRACE (r.title);
        EXPECT_EQ (p.titleLabel.getText(), r.title);
        EXPECT_EQ (p.prmHead, r.head);
        // Comparing ValueTrees tests whether both refer to the same node, so an equal copy of the
        // rack's tree would fail here.
        EXPECT_EQ (p.unitTree.getParent(), rack.modTree);
        EXPECT_FLOAT_EQ (p.getWidthFactor(), r.width);
        EXPECT_EQ (p.sideWidgetBgColor.getARGB(), r.colour);
        if (r.y == nullptr)
        {
            EXPECT_EQ (p.ddItem.identifier, r.x);
            continue;
        }
        EXPECT_FALSE (p.ddItem.isVisible()) << "two outputs of their own instead";
        // The pointer form of dynamic_cast gives null for the other kind of panel, so a row runs
        // just the block that fits its unit.
        if (auto* xy = dynamic_cast<Mod_XyPanel*> (&p))
        {
            EXPECT_EQ (xy->numboxPanel.xDdItem.identifier, r.x);
            EXPECT_EQ (xy->numboxPanel.yDdItem.identifier, r.y);
        }
        if (auto* twod = dynamic_cast<Mod_TwodLfoPanel*> (&p))
        {
            EXPECT_EQ (twod->ddPanel.items[0].identifier, r.x);
            EXPECT_EQ (twod->ddPanel.items[1].identifier, r.y);
        }
    }
}

TEST (ModLiveUnitPanels, ColoursFollowJuceColourArithmetic)
{
    RecalledModRack rack;
    const juce::SharedResourcePointer<T> theme;
    const auto thumb = [] (QoModulatableKnob& k) { return k.valueSlider.findColour (juce::Slider::thumbColourId).getARGB(); };
    // brighter (0.5f) divides a channel's distance from 255 by 1.5: a red of 0 becomes 255 - 170 =
    // 85, or 0x55. The alpha is then replaced by 0x1a. The literals below pin the result, so a
    // changed theme colour is caught as well.
    const auto expected = [&] (T::ColourIndex i) { return theme->colour[i].brighter (0.5f).withAlpha ((juce::uint8) 0x1a).getARGB(); };

    EXPECT_EQ (thumb (unit<Mod_LfoPanel> (rack, 0).expansion.knob (0)), expected (T::lfoColour));
    EXPECT_EQ (thumb (unit<Mod_RndPanel> (rack, 8).numboxPanel.knob (0)), expected (T::rndColour));
    EXPECT_EQ (thumb (unit<Mod_EnvfPanel> (rack, 12).knobPanel.knob (0)), 0x1ada728du);
    EXPECT_EQ (thumb (unit<Mod_TwodLfoPanel> (rack, 32).knobPanel.knob (0)), 0x1abfd688u);
    EXPECT_EQ (thumb (unit<Mod_XyPanel> (rack, 16).numboxPanel.knob (0)), 0x1afac1bdu);
    // JUCE brightens 0xff00a960 by 0.5 to 0x1a55c595 and 0xfff8c100 to 0x1afad555: one step above
    // the truncated values the arithmetic of a single-precision formula gives.
    EXPECT_EQ (expected (T::lfoColour), 0x1a55c595u);
    EXPECT_EQ (expected (T::rndColour), 0x1afad555u);

    EXPECT_EQ (unit<Mod_XyPanel> (rack, 16).xyDispPanel.getCircle().getFill().colour.getARGB(), 0xfff8aba5u);
    EXPECT_EQ (unit<Mod_XyPanel> (rack, 16).xyDispPanel.getDot().getFill().colour.getARGB(), 0xff523937u);
    EXPECT_EQ (unit<Mod_LfoPanel> (rack, 0).switches.button (0).getProperties()["outlinecolor"].toString(), "ff828282");
}

TEST (ModLiveUnitPanels, InitializeWritesEveryDefaultAsOneUndoableStep)
{
    RecalledModRack rack;
    struct Row { int modId; const char* property; double value; int count; };
    // The starting value 3.0 written below differs from all of these defaults, so a default that
    // was not written cannot pass unnoticed. The count is a lower limit on the number of
    // properties in the tree.
    const Row rows[] {
        { 0, "M_A0_j0", 8, 33 }, { 8, "M_B0_j0", 8, 23 }, { 12, "M_C0_f0", (double) 0.3f, 24 },
        { 16, "M_D0_c0", 0.5, 13 }, { 32, "M_G0_j0", 7, 26 },
    };
    for (const auto& r : rows)
    {
        auto& p = unit<Mod_UnitPanelBase> (rack, r.modId);
        SCOPED_TRACE (p.prmHead);
        EXPECT_EQ (p.unitTree.getNumProperties() >= r.count, true) << p.unitTree.getNumProperties();
        rack.undo.beginNewTransaction();
        p.unitTree.setProperty (r.property, 3.0, &rack.undo);
        // Closes the transaction holding the 3.0, so that initialize gets one of its own. Had
        // initialize split its writes over several transactions, the single undo below might not
        // bring the 3.0 back.
        rack.undo.beginNewTransaction();
        p.initialize();
        EXPECT_EQ ((double) p.unitTree[r.property], r.value);
        // Defaults are stored as doubles even when whole, such as 8, and a default stored as an
        // int would compare equal above but fail here.
        EXPECT_TRUE (p.unitTree[r.property].isDouble());
        rack.undo.undo();
        EXPECT_EQ ((double) p.unitTree[r.property], 3.0);
    }

    auto& twod = unit<Mod_TwodLfoPanel> (rack, 32);
    twod.initialize();
    // This is 0.3f widened to double. A plain 0.3 is a different double and would fail the exact
    // comparison.
    EXPECT_EQ ((double) twod.unitTree["M_G0_k0"], 0.30000001192092896);
    for (auto* s : { "c0", "d0", "e0", "f0" })
        EXPECT_EQ ((double) twod.unitTree[juce::Identifier ("M_G0_" + juce::String (s))], 0.0);
    EXPECT_EQ ((double) twod.unitTree["M_G0_m0"], 1.0);
    EXPECT_EQ ((double) unit<Mod_LfoPanel> (rack, 0).unitTree["M_A0_k0"], 0.30000001192092896);
}

TEST (ModLiveUnitPanels, UnitPresetsLeaveModulationAssignmentsAlone)
{
    RecalledModRack rack;
    auto& lfo = unit<Mod_LfoPanel> (rack, 0);
    lfo.unitTree.setProperty ("M_A0_l1", 5.0, nullptr);
    juce::ValueTree preset ("M_A0_");
    // Preset properties carry bare suffixes, and the unit puts its own head in front of them: l0
    // lands in M_A0_l0. The entries ending in 1 and 3 must be skipped, so l1 keeps its 5 and k3
    // its 0.
    preset.setProperty ("l0", 0.25, nullptr).setProperty ("l1", 9.0, nullptr).setProperty ("k3", 9.0, nullptr);
    lfo.loadUnitStateFromVt (preset);
    EXPECT_EQ ((double) lfo.unitTree["M_A0_l0"], 0.25);
    EXPECT_EQ ((double) lfo.unitTree["M_A0_l1"], 5.0);
    EXPECT_EQ ((double) lfo.unitTree["M_A0_k3"], 0.0);

    auto& env = unit<Mod_EnvfPanel> (rack, 12);
    env.unitTree.setProperty ("M_C0_g4", 0.5, nullptr);
    juce::ValueTree envPreset ("M_C0_");
    envPreset.setProperty ("g0", 0.75, nullptr).setProperty ("g4", -1.0, nullptr);
    env.loadUnitStateFromVt (envPreset);
    EXPECT_EQ ((double) env.unitTree["M_C0_g0"], 0.75);
    EXPECT_EQ ((double) env.unitTree["M_C0_g4"], 0.5);
}

TEST (ModLiveUnitPanels, LfoDisplayDrawsTheCycleItsControlsShape)
{
    RecalledModRack rack;
    auto& lfo = unit<Mod_LfoPanel> (rack, 0);
    settle (rack);
    auto& disp = lfo.display;
    // A reference to the display's own values, so v shows the new cycle after each updatePath
    // without being fetched again.
    const auto& v = disp.getDrawnValues();
    // The 30 ms let the bindings pass the new value on; updatePath is then called directly so that
    // the check does not depend on when the redraw timer fires.
    const auto set = [&] (const char* suffix, double value)
    {
        lfo.unitTree.setProperty (lfo.prmHead + suffix, value, nullptr);
        qoguitest::runTimersDueWithin (30);
        disp.updatePath();
    };

    disp.updatePath();
    EXPECT_FLOAT_EQ (v[0], 0.0f);
    EXPECT_NEAR (v[64], 1.0f, 1.0e-3f);
    for (int i = 1; i <= 64; ++i)
        EXPECT_GE (v[(size_t) i], v[(size_t) i - 1]) << i;

    // With c0 on, a level of 0 rests on the middle line, so all values are 0.5.
    set ("c0", 1);
    set ("o0", 0.0);
    for (auto x : v)
        EXPECT_FLOAT_EQ (x, 0.5f);
    // Full offset moves the cycle up by its whole height: its lowest point, 0, reaches 1, and
    // everything above is held at 1.
    set ("c0", 0);
    set ("o0", 1.0);
    set ("m0", 1.0);
    for (auto x : v)
        EXPECT_FLOAT_EQ (x, 1.0f);

    set ("m0", 0.5);
    set ("g0", 2);
    set ("l0", 0.25);
    // A cycle has 128 steps and the ramp starts at the phase, so point i is the fractional part of
    // i / 128 + 0.25. Point 95 gives 0.992, and point 96 gives exactly 1 and wraps to 0.
    EXPECT_NEAR (v[0], 0.25f, 1.0e-3f);
    EXPECT_GT (v[95], 0.99f) << "the ramp wraps near t = 0.75";
    EXPECT_LT (v[96], 0.02f);

    // Phase, Offset, Level, the switches and the waveform ask for a redraw 10 ms later; Smooth never.
    for (const char* suffix : { "l0", "m0", "o0", "d0", "e0", "f0", "g0", "n0" })
    {
        // Clears a request left by the previous suffix, which would otherwise count as this one's.
        disp.stopTimer (LfoWaveDispPanel::redrawTimer);
        const auto before = (double) lfo.unitTree[juce::Identifier (lfo.prmHead + suffix)];
        // Picks a value that differs from the current one, because an unchanged write notifies
        // nobody: 0.25 becomes 1 and 1 becomes 0.
        lfo.unitTree.setProperty (lfo.prmHead + suffix, before > 0.5 ? 0.0 : 1.0, nullptr);
        const auto redrawAsked = [&] { return disp.isTimerRunning (LfoWaveDispPanel::redrawTimer); };
        if (juce::String (suffix) == "n0")
        {
            // A missing request cannot be waited for, so the messages are delivered first; without
            // that the check would pass before the change had arrived at all.
            qoguitest::deliverPendingMessages();
            EXPECT_FALSE (redrawAsked()) << suffix;
        }
        else
        {
            EXPECT_TRUE (qoguitest::waitUntil (redrawAsked)) << suffix;
        }
    }

    // Eight displays share one set of tables.
    for (int id = 1; id < 8; ++id)
        rack.add ({ id });
    // Eight displays hold one reference each, and the temporary pointer in this line is the ninth.
    EXPECT_EQ (juce::SharedResourcePointer<LfoSharedTable>().getReferenceCount(), 9);
}

TEST (ModLiveUnitPanels, ShowWidensTheLfoAndPowerDisablesItsControls)
{
    RecalledModRack rack;
    auto& lfo = unit<Mod_LfoPanel> (rack, 0);
    settle (rack);
    const auto narrow = lfo.getWidth();
    // The expansion is opened before the power goes off, so the loop below checks its enabled
    // state while it is on screen.
    lfo.unitTree.setProperty ("M_A0_z1", 1, nullptr);
    qoguitest::runTimersDueWithin (30);
    EXPECT_FLOAT_EQ (lfo.getWidthFactor(), 1.135f);
    EXPECT_GT (lfo.getWidth(), narrow);
    EXPECT_TRUE (lfo.expansion.isVisible());
    EXPECT_FALSE (lfo.expansion.getBounds().isEmpty());

    lfo.powerButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    for (juce::Component* c : { (juce::Component*) &lfo.display, (juce::Component*) &lfo.switches, (juce::Component*) &lfo.rateCtrl,
                                (juce::Component*) &lfo.waveform, (juce::Component*) &lfo.expansion, (juce::Component*) &lfo.ddItem })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_EQ ((int) lfo.unitTree["M_A0_a0"], 0);
}

TEST (ModLiveUnitPanels, RandomSweepHas126SegmentsAndFollowsTheBipolarFlag)
{
    RecalledModRack rack;
    auto& rnd = unit<Mod_RndPanel> (rack, 8);
    settle (rack);
    auto& disp = rnd.display;
    auto& record = rack.open.processor.modDataHandler.rnd[0];

    // The phase lives inside the lambda and grows by 0.01 per call, so it carries on across the
    // loops and resizes below.
    auto tick = [&, phase = 0.0f] () mutable
    {
        phase += 0.01f;
        record.dispPhase.store (phase);
        record.dispValue.store (0.25f);
        disp.updatePath();
    };
    // JUCE calls resized only when the size really changes, hence the one extra pixel.
    disp.setSize (disp.getWidth() + 1, disp.getHeight());
    tick();
    EXPECT_EQ (segments (disp.getTrace()), 0) << "a resize starts a fresh sweep";
    // The tick above set the starting point, so each of these adds one segment. A step is 1/128 of
    // the plot width, which puts the right end at 126/128 of it; the tick after that starts a new
    // sweep.
    for (int i = 0; i < 126; ++i)
        tick();
    EXPECT_EQ (segments (disp.getTrace()), 126);
    EXPECT_NEAR (disp.getTrace().getBounds().getRight(), disp.getPlotArea().getX() + 126.0f / 128.0f * disp.getPlotArea().getWidth(), 0.01f);
    tick();
    EXPECT_EQ (segments (disp.getTrace()), 0);
    // Leaves one segment in the trace, so a resize that failed to restart the sweep would show up
    // as a count above 0.
    tick();
    disp.setSize (disp.getWidth() - 1, disp.getHeight());
    tick();
    EXPECT_EQ (segments (disp.getTrace()), 0) << "restarted after a resize";

    EXPECT_TRUE (disp.getCentreLayer().getPath().isEmpty());
    rnd.unitTree.setProperty ("M_B0_c0", 1, nullptr);
    // Calls the tick by hand instead of waiting for the timer, which makes the display read the
    // flag now.
    disp.timerCallback (ModSweepDispPanel::tickTimer);
    EXPECT_FALSE (disp.getCentreLayer().getPath().isEmpty()) << "at the next 55 ms tick";
}

TEST (ModLiveUnitPanels, EnvelopeTraceFollowsTheLevel)
{
    RecalledModRack rack;
    auto& env = unit<Mod_EnvfPanel> (rack, 12);
    settle (rack);
    auto& disp = env.display;
    auto& record = rack.open.processor.modDataHandler.envf[0];
    const auto plot = disp.getPlotArea();
    record.dispLevel.store (1.0f);
    disp.updatePath();
    disp.updatePath();
    // The bounds cover the whole trace, so their top is its highest point and their bottom its
    // lowest. Screen y grows downwards, which is why level 1 gives the smaller y.
    EXPECT_NEAR (disp.getTrace().getBounds().getY(), plot.getY(), 1.0e-3f) << "1 is the top edge";
    record.dispLevel.store (0.0f);
    disp.updatePath();
    EXPECT_NEAR (disp.getTrace().getBounds().getBottom(), plot.getBottom(), 1.0e-3f) << "0 the bottom edge";
}

TEST (ModLiveUnitPanels, XyPadTurnsPressesIntoXAndY)
{
    RecalledModRack rack;
    auto& xy = unit<Mod_XyPanel> (rack, 16);
    settle (rack);
    auto& pad = xy.xyDispPanel;
    ASSERT_GT (pad.getWidth(), 0);

    // The top left corner is X = 0 and Y = 1, since Y grows upwards on the pad and downwards on
    // the screen.
    pad.mouseDown (mouseAt (pad, { 0.0f, 0.0f }, false));
    // The pad passes a press on asynchronously; this runs the pending update at once so that the
    // tree can be read on the next line.
    pad.handleUpdateNowIfNeeded();
    EXPECT_DOUBLE_EQ ((double) xy.unitTree["M_D0_c0"], 0.0);
    EXPECT_DOUBLE_EQ ((double) xy.unitTree["M_D0_d0"], 1.0);

    // 30 px beyond the bottom right corner must be held to the ends of the range, X = 1 and Y = 0.
    pad.mouseDrag (mouseAt (pad, { (float) pad.getWidth() + 30.0f, (float) pad.getHeight() + 30.0f }, true));
    pad.handleUpdateNowIfNeeded();
    EXPECT_DOUBLE_EQ ((double) xy.unitTree["M_D0_c0"], 1.0);
    EXPECT_DOUBLE_EQ ((double) xy.unitTree["M_D0_d0"], 0.0);
    qoguitest::runTimersDueWithin (30);
    const auto circle = xy.xyDispPanel.getCircle().getPath().getBounds();
    // It is the circle's edge and not its centre that meets the pad's border, so the marker stays
    // whole even at the ends of the range.
    EXPECT_NEAR (circle.getRight(), (float) pad.getWidth(), 1.0f) << "drawn inside the pad's bottom-right corner";
    EXPECT_NEAR (circle.getBottom(), (float) pad.getHeight(), 1.0f);
}

TEST (ModLiveUnitPanels, TwodLfoDisplayAndFigurePopup)
{
    RecalledModRack rack;
    auto& twod = unit<Mod_TwodLfoPanel> (rack, 35);
    settle (rack);
    auto& disp = twod.display;
    auto& record = rack.open.processor.modDataHandler.twodLfo[3];

    struct Row { int height; float margin; };
    // A tall and a very low display: height 19 gives a margin of 1 and a dot 2 px wide, height 500
    // a margin of 20 and a dot 40 px wide. The size is set before the update because both follow
    // from it.
    for (auto r : { Row { 19, 1.0f }, Row { 500, 20.0f } })
    {
        disp.setSize (600, r.height);
        record.dispX.store (0.0f);
        record.dispY.store (0.0f);
        disp.updateCirclePath();
        EXPECT_FLOAT_EQ (disp.getMargin(), r.margin);
        const auto dot = disp.getDot().getPath().getBounds();
        EXPECT_NEAR (dot.getWidth(), 2.0f * r.margin, 1.0e-3f);
        EXPECT_NEAR (dot.getCentreY(), 0.5f * (float) r.height, 1.0e-3f) << "Y = 0 on the crosshair";
    }

    // The popup knows no unit of its own and hands the chosen number to the callback. It is
    // declared after the rack and so destroyed first, while the panel the callback refers to still
    // exists.
    TwodShapeSelPanel2 popup (100, 300, [&] (int n) { twod.selectShape (n); });
    popup.setSize (100, 300);
    EXPECT_GT (popup.button (3).getX(), popup.button (2).getX()) << "figure 3 at the right of row 2";
    EXPECT_EQ (popup.button (3).getY(), popup.button (2).getY());
    EXPECT_GT (popup.button (2).getY(), popup.button (0).getY());
    popup.button (3).triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ ((int) twod.unitTree["M_G0_s0"], 0) << "unit 1 untouched";
    EXPECT_EQ ((int) twod.unitTree["M_G3_s0"], 3);
    // The choice has to arrive in the processor's record for the fourth unit as well as in the
    // tree. Ids 32 to 35 match indices 0 to 3, so unit 35 uses index 3.
    EXPECT_EQ (rack.open.processor.modDataHandler.twodLfo[3].shape, 3);
}
