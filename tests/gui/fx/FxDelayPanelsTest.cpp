#include "FxRackTestSupport.h"

#include "gui/fx/FX_DelayPanelBase.h"
#include "gui/fx/FX_MTapDLPnl.h"
#include "gui/fx/FX_SmpDLPnl.h"

#include <gtest/gtest.h>

// The six delay panels in a real rack, bound to the rack tree of a processor.
namespace
{
using namespace qoguitest;
using Base = FX_DelayPanelBase;

constexpr int simpleDl = 1, multiTapDl = 5;
constexpr int delayUnits[] { simpleDl, multiTapDl };

struct FxDelayPanels : ::testing::Test, FxPanelRack<FX_DelayPanelBase>
{
};

juce::String shown (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

/** The slider of a shared control by its property suffix ("k0" Time, "j0" STime, "w0" Sens,
    "x0" Rel, "p0" the multi-tap's spread). */
juce::Slider& sharedSlider (Base& panel, const juce::String& suffix)
{
    if (suffix == "j0") return panel.syncTimeKnob.valueSlider;
    if (suffix == "w0") return panel.duckSensBox;
    if (suffix == "x0") return panel.duckRelBox;
    if (suffix == "p0") return panel.spareKnob.valueSlider;
    const auto k = juce::String ("kclfgum").indexOf (suffix.substring (0, 1));
    const Base::Knob order[] { Base::timeKnob, Base::lrOffsetKnob, Base::fbKnob, Base::hpKnob, Base::lpKnob, Base::inputKnob, Base::mixKnob };
    return panel.knobs[order[k]].valueSlider;
}

/** Every property name a tree's listeners hear, in order. */
struct WriteOrder : juce::ValueTree::Listener
{
    explicit WriteOrder (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~WriteOrder() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { names.add (id.toString()); }
    juce::ValueTree tree;
    juce::StringArray names;
};

//==============================================================================
TEST_F (FxDelayPanels, ValueTextsOfTheSharedControls)
{
    struct Row
    {
        int fxId;
        const char* suffix;
        double value; // < 0: the new unit's own value
        const char* text;
    };
    const Row rows[] {
        { simpleDl, "j0", -1, "1/8D" },      { simpleDl, "c0", -1, "0 %" },      { simpleDl, "l0", -1, "50" },
        { simpleDl, "f0", -1, "20 Hz" },     { simpleDl, "g0", -1, "12 kHz" },   { simpleDl, "m0", -1, "30 %" },
        { simpleDl, "u0", -1, "0 dB" },      { simpleDl, "w0", -1, "0" },        { simpleDl, "x0", -1, "142ms" },
        { simpleDl, "k0", 0.5, "183 ms" },   { simpleDl, "k0", 0, "1 ms" },      { simpleDl, "k0", 1, "1000 ms" },
        { simpleDl, "c0", 0.59, "+5 %" },    { simpleDl, "c0", 0, "-30 %" },     { simpleDl, "c0", 1, "+30 %" },
        { simpleDl, "c0", 0.505, "+0 %" },   { simpleDl, "c0", 0.495, "-1 %" },  { simpleDl, "u0", 0.909, "-0.1 dB" },
        { simpleDl, "u0", 0, "-60 dB" },     { simpleDl, "u0", 1, "6 dB" },      { simpleDl, "f0", 1, "1.2 kHz" },
        { simpleDl, "g0", 0, "500 Hz" },     { simpleDl, "g0", 1, "20 kHz" },    { simpleDl, "x0", 0, "20.1ms" },
        { simpleDl, "x0", 1, "1.5s" },       { simpleDl, "l0", 1, "120" },       { simpleDl, "j0", 0, "1/128D" },
        { simpleDl, "j0", 7, "1/1D" },
        { multiTapDl, "c0", -1, "+5 %" },    { multiTapDl, "p0", -1, "10 %" },   { multiTapDl, "p0", 0, "1 %" },
        { multiTapDl, "p0", 0.5, "50 %" },   { multiTapDl, "p0", 1, "100 %" },
    };
    for (const auto& row : rows)
    {
        auto& slider = sharedSlider (add (row.fxId), row.suffix);
        if (row.value >= 0)
            slider.setValue (row.value);
        EXPECT_EQ (shown (slider), row.text) << row.fxId << ' ' << row.suffix << ' ' << row.value;
    }
}

TEST_F (FxDelayPanels, ReleaseAndTimeAtTheirBandEdges)
{
    // The Rel box turns from ms to s at one second: r(v) = 0.0201 + 1.4799 (124^v − 1) / 123.
    const auto vAt = [] (double seconds) { return std::log (1.0 + (seconds - 0.0201) * 123.0 / 1.4799) / std::log (124.0); };
    auto& panel = add (simpleDl);
    EXPECT_EQ (panel.duckRelBox.getTextFromValue (vAt (0.99995)), "999.9ms");
    EXPECT_EQ (panel.duckRelBox.getTextFromValue (vAt (1.0000001)), "1s");
    EXPECT_EQ (Base::syncedTimeText (-3.0, 0), "1/128");
    EXPECT_EQ (Base::syncedTimeText (4.0, 1), "1/8T");
    EXPECT_EQ (Base::syncedTimeText (12.0, 2), "1/1D");
}

TEST_F (FxDelayPanels, ANewSimpleDelayStartsSyncedWithItsTogglesOff)
{
    auto& panel = add (simpleDl);
    waitMs (30);
    EXPECT_TRUE (panel.syncButton.getToggleState());
    EXPECT_TRUE (panel.syncTimeKnob.isVisible());
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_FALSE (panel.knobs[Base::timeKnob].isVisible());
    for (auto* b : { &panel.pingPongButton, &panel.revButton, &panel.xfbButton, &panel.invButton })
        EXPECT_FALSE (b->getToggleState()) << b->getButtonText();
    EXPECT_FALSE (panel.swapButton.isVisible());
    EXPECT_EQ (panel.titleLabel.getText(), "SIMPLE DLY");
    EXPECT_EQ (panel.getWidthFactor(), 1.3f);
}

TEST_F (FxDelayPanels, InitializeWritesTheSharedDefaultsInOrderAsDoubles)
{
    const juce::StringArray order { "0", "a0", "z0", "A0", "d0", "e0", "h0", "i0", "n0", "o0",
                                    "j0", "j1", "j2", "j3", "j4", "k0", "k1", "k2", "k3", "k4",
                                    "c0", "c1", "c2", "c3", "c4", "l0", "l1", "l2", "l3", "l4",
                                    "f0", "f1", "f2", "f3", "f4", "g0", "g1", "g2", "g3", "g4",
                                    "m0", "m1", "m2", "m3", "m4", "u0", "u1", "u2", "u3", "u4", "w0", "x0" };
    auto& panel = add (simpleDl);
    for (const auto& suffix : order)
        panel.unitTree.setProperty (panel.head + suffix, 7.0, nullptr);

    WriteOrder writes (panel.unitTree);
    panel.initialize();
    juce::StringArray expected;
    for (const auto& suffix : order)
        expected.add (panel.head + suffix);
    EXPECT_EQ (writes.names, expected);

    const std::pair<const char*, double> values[] { { "l0", 0.4166666567325592 }, { "u0", 0.9100000262260437 },
                                                    { "g0", 0.8615999817848206 }, { "m0", 0.30000001192092896 },
                                                    { "h0", 1.0 }, { "i0", 2.0 }, { "j0", 4.0 }, { "x0", 0.5 }, { "a0", 1.0 } };
    for (auto [suffix, value] : values)
    {
        const auto stored = panel.unitTree[juce::Identifier (panel.head + suffix)];
        EXPECT_TRUE (stored.isDouble()) << suffix;
        EXPECT_EQ ((double) stored, value) << suffix;
    }
}

TEST_F (FxDelayPanels, PresetsKeepTheSharedAssignmentsAfterTheFramesOwn)
{
    struct Exposed : Base
    {
        static const std::vector<juce::String>& of (Base& p) { return static_cast<Exposed&> (p).excludedPresetKeys; }
    };
    std::vector<juce::String> expected { "a0", "b0", "z0", "z1" };
    for (auto letter : juce::String ("jkclfgmu"))
        for (int slot = 1; slot <= 4; ++slot)
            expected.push_back (juce::String::charToString (letter) + juce::String (slot));
    EXPECT_EQ (Exposed::of (add (simpleDl)), expected);

    auto& panel = add (multiTapDl);
    panel.unitTree.setProperty (panel.head + "j1", 3.0, nullptr);
    panel.unitTree.setProperty (panel.head + "p2", 0.4, nullptr);
    juce::ValueTree preset ("Preset");
    for (auto [key, value] : { std::pair { "j1", "0" }, { "p2", "0" }, { "p0", "0.7" }, { "l0", "0.2" } })
        preset.setProperty (key, value, nullptr);
    panel.loadUnitStateFromVt (preset);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "j1"], 3.0);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p2"], 0.4);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p0"], 0.7);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "l0"], 0.2);
}

TEST_F (FxDelayPanels, TogglesFollowTheirPropertiesFromAnySource)
{
    auto& panel = add (simpleDl);
    waitMs (30);

    panel.pingPongButton.triggerClick();
    waitMs (30);
    EXPECT_TRUE (panel.swapButton.isVisible());
    EXPECT_FALSE (panel.swapButton.getBounds().isEmpty());
    panel.pingPongButton.triggerClick();
    waitMs (30);
    EXPECT_FALSE (panel.swapButton.isVisible());

    // One undo takes back one click of sync, and the time knobs follow.
    undo.beginNewTransaction();
    panel.syncButton.triggerClick();
    waitMs (30);
    EXPECT_TRUE (panel.knobs[Base::timeKnob].isVisible());
    EXPECT_FALSE (panel.syncTimeKnob.isVisible());
    undo.undo();
    waitMs (30);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "h0"], 1.0);
    EXPECT_FALSE (panel.knobs[Base::timeKnob].isVisible());
    EXPECT_TRUE (panel.syncTimeKnob.isVisible());

    // A modulation set on the free time shows on the synced one: both read j1 .. j4.
    panel.knobs[Base::timeKnob].slots[0].depthKnob.setValue (0.6);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "j2"], 0.6);
    EXPECT_EQ (panel.syncTimeKnob.slots[0].depthKnob.getValue(), 0.6);

    // The clock type reaches the STime text shortly after it changes.
    panel.clockTypeButton.getButton (1).triggerClick();
    waitMs (300);
    EXPECT_EQ (shown (panel.syncTimeKnob.valueSlider), "1/8T");
}

TEST_F (FxDelayPanels, PowerGreysTheSharedControlsAndHidesTheDuck)
{
    for (int fxId : delayUnits)
    {
        auto& panel = add (fxId);
        waitMs (150);
        EXPECT_TRUE (panel.duckLabel.isVisible());
        panel.powerButton.setToggleState (false, juce::sendNotification);
        for (auto* c : std::initializer_list<juce::Component*> { &panel.knobs[Base::mixKnob], &panel.knobLabels[0], &panel.xfbButton,
                                                                 &panel.swapButton, &panel.duckRelBox, &panel.duckLabels[1],
                                                                 &panel.ctrlSeqTarget, &panel.syncButton, &panel.clockTypeButton })
            EXPECT_FALSE (c->isEnabled()) << fxId;
        EXPECT_FALSE (panel.duckLabel.isVisible()) << fxId;
        if (fxId == multiTapDl)
        {
            EXPECT_FALSE (panel.spareKnob.isEnabled());
            EXPECT_TRUE (panel.spareLabel.isEnabled()) << "the Time Sprd caption stays";
        }
        panel.powerButton.setToggleState (true, juce::sendNotification);
        EXPECT_TRUE (panel.knobs[Base::mixKnob].isEnabled()) << fxId;
        EXPECT_TRUE (panel.duckLabel.isVisible()) << fxId;
    }
}

TEST_F (FxDelayPanels, MultiTapStartsWideAndInitializesToTheCentre)
{
    auto& panel = add (multiTapDl);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.5899999737739563);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p0"], (double) 0.1f);
    panel.initialize();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.5);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p0"], 0.10000000149011612);
    EXPECT_TRUE (panel.unitTree[juce::Identifier (panel.head + "p4")].isDouble());
}

TEST_F (FxDelayPanels, BindingAnEmptyUnitLeavesTheRecordAsItWas)
{
    auto& fx = editor.processor.fxDataHandler;
    EXPECT_TRUE (leavesUnchanged (fx.smpDl, [&] { add (simpleDl); waitMs (20); }));
    EXPECT_TRUE (leavesUnchanged (fx.mTapDl, [&] { add (multiTapDl); waitMs (20); }));
}

//==============================================================================
/** The shown controls of a delay panel's shared part. */
std::vector<juce::Component*> sharedShown (Base& panel)
{
    std::vector<juce::Component*> all { &panel.syncButton, &panel.clockTypeButton, &panel.revButton, &panel.duckLabel,
                                        &panel.duckSensBox, &panel.duckRelBox, &panel.duckLabels[0], &panel.duckLabels[1],
                                        &panel.xfbButton, &panel.invButton };
    for (size_t k = 0; k < panel.knobs.size(); ++k)
    {
        all.push_back (&panel.knobs[k]);
        all.push_back (&panel.knobLabels[k]);
    }
    if (panel.multiTapLayout)
    {
        all.push_back (&panel.spareKnob);
        all.push_back (&panel.spareLabel);
    }
    else
    {
        all.push_back (&panel.pingPongButton);
        all.push_back (&panel.swapButton);
    }
    return all;
}

void expectPlacedApart (const std::vector<juce::Component*>& shown, juce::Rectangle<int> content, int fxId)
{
    for (size_t a = 0; a < shown.size(); ++a)
    {
        EXPECT_FALSE (shown[a]->getBounds().isEmpty()) << fxId << ' ' << a;
        EXPECT_TRUE (content.contains (shown[a]->getBounds())) << fxId << ' ' << a;
        for (size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE (shown[a]->getBounds().intersects (shown[b]->getBounds())) << fxId << ' ' << a << ' ' << b;
    }
}

TEST_F (FxDelayPanels, EveryControlHasItsOwnPlaceAndMinimisedNothingMoves)
{
    for (int fxId : delayUnits)
    {
        auto& panel = add (fxId);
        for (int height : { 159, 188, 400 })
        {
            panel.setBounds (0, 0, (int) (panel.getWidthFactor() * (float) height), height);
            expectPlacedApart (sharedShown (panel), panel.contentBounds, fxId);
        }
        EXPECT_EQ (panel.syncTimeKnob.getBounds(), panel.knobs[Base::timeKnob].getBounds());

        const auto before = panel.knobs[Base::fbKnob].getBounds();
        panel.minimizeButton.setToggleState (true, juce::sendNotification);
        panel.setSize (40, 400);
        EXPECT_EQ (panel.knobs[Base::fbKnob].getBounds(), before) << fxId;
    }
}

TEST_F (FxDelayPanels, TheMarginFollowsTheContentHeight)
{
    // The shared area starts one margin (0.03 of the content height, 1 to 12 pixels) inside.
    auto& panel = add (simpleDl);
    for (auto [height, margin] : { std::pair { 60, 1 }, { 200, 6 }, { 500, 12 } })
    {
        panel.setBounds (0, 0, 300, height);
        const auto content = panel.contentBounds;
        const int th = (int) (0.26f * (float) (content.getHeight() - 2 * margin));
        EXPECT_EQ ((int) panel.backdropPath.getDrawableBounds().getY(), content.getY() + margin) << height;
        EXPECT_LE ((int) panel.backdropPath.getDrawableBounds().getBottom(), content.getY() + margin + th) << height;
    }
}
} // namespace
