/*
 * Runs the three reverb panels in a rack with a processor behind them and checks their value
 * texts, defaults, presets, power, layout and the tremolo's rate switch. Properties are named by
 * suffix: a letter for the control, then 0 for its value or a higher digit for its modulation
 * assignments. The unit tree puts the panel's head in front of the suffix, a preset does not.
 * Adding a type again returns the panel already in the rack, so what a test set earlier still
 * holds.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_ModVerbPnl.h"
#include "gui/fx/FX_ReverbPnl.h"
#include "gui/fx/FX_TremVerbPnl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

// The reverb panels in a real rack, bound to the rack tree of a processor.
namespace
{
using namespace qoguitest;

constexpr int reverb = 31, modVerb = 32, tremVerb = 33;

struct FxReverbPanels : ::testing::Test, FxPanelRack<FX_ReverbPanelBase> {};

/** The slider showing property suffix of a reverb panel. */
juce::Slider& sliderOf (FX_ReverbPanelBase& panel, const juce::String& suffix)
{
    // The controls the panels share come first, then those whose letter depends on the panel: n0
    // is the modulation rate on one and the free tremolo rate on another. What remains must be a
    // letter from c to h, whose place in that string is the knob's index, so e0 is knob 2.
    if (suffix == "i0") return panel.decaySlider;
    if (suffix == "k0") return panel.sensBox;
    if (suffix == "l0") return panel.releaseBox;
    if (auto* mod = dynamic_cast<FX_ModVerbPnl*> (&panel))
    {
        if (suffix == "n0") return mod->modRateKnob.valueSlider;
        if (suffix == "o0") return mod->modDepthKnob.valueSlider;
    }
    if (auto* trem = dynamic_cast<FX_TremVerbPnl*> (&panel))
    {
        if (suffix == "n0") return trem->freeRateKnob.valueSlider;
        if (suffix == "o0") return trem->depthKnob.valueSlider;
        if (suffix == "p0") return trem->syncRateKnob.valueSlider;
    }
    return panel.knobs[(size_t) juce::String ("cdefgh").indexOf (suffix.substring (0, 1))].valueSlider;
}

juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

TEST_F (FxReverbPanels, ValueTexts)
{
    // The texts show the scales. The middle of f0 is the geometric mean of its ends, sqrt(20 *
    // 1300) = 161.2 Hz. The middle of g0 is sqrt(300 * 20000) = 2449 Hz, which reads 2.44 kHz
    // because digits are cut, not rounded. The n0 rates pad the number to five characters before
    // Hz, hence the gap in "5    Hz" and none in "12.61Hz".
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
        const char* text;
    };

    // value < 0: the fresh unit's text.
    const Row rows[] {
        { reverb, "c0", -1, "0 ms" },      { reverb, "c0", 0.5, "91.46 ms" }, { reverb, "c0", 1, "500 ms" },
        { reverb, "d0", -1, "50" },        { reverb, "e0", -1, "0 dB" },      { reverb, "e0", 0, "-12 dB" },
        { reverb, "e0", 1, "12 dB" },      { reverb, "e0", 0.4999, "-0.01 dB" }, { reverb, "f0", -1, "20 Hz" },
        { reverb, "f0", 0.5, "161.2 Hz" }, { reverb, "f0", 1, "1.3 kHz" },    { reverb, "g0", -1, "20 kHz" },
        { reverb, "g0", 0, "300 Hz" },     { reverb, "g0", 0.5, "2.44 kHz" }, { reverb, "h0", -1, "30 %" },
        { reverb, "k0", -1, "0" },         { reverb, "l0", -1, "142ms" },     { reverb, "l0", 0, "20ms" },
        { reverb, "l0", 1, "1.5s" },

        { modVerb, "c0", 0.5, "91.46 ms" }, { modVerb, "g0", 0.5, "2.44 kHz" }, { modVerb, "l0", -1, "142ms" },
        { modVerb, "n0", -1, "0.12 Hz" },   { modVerb, "n0", 0, "0.05 Hz" },    { modVerb, "n0", 0.5, "0.32 Hz" },
        { modVerb, "n0", 1, "5    Hz" },    { modVerb, "o0", -1, "30 %" },

        { tremVerb, "c0", 1, "500 ms" },    { tremVerb, "n0", -1, "1.89 Hz" },  { tremVerb, "n0", 0, "0.05 Hz" },
        { tremVerb, "n0", 0.9, "12.61Hz" },  { tremVerb, "o0", -1, "50 %" },     { tremVerb, "p0", -1, "1/4" },
        { tremVerb, "p0", 0, "4/1" },       { tremVerb, "p0", 8, "1/64" },
    };

    // Rows of one type share a panel, so a row that expects the fresh text must stand before any
    // row that sets the same control.
    for (const auto& row : rows)
    {
        auto& slider = sliderOf (add (row.fxId), row.suffix);
        if (row.value >= 0)
            slider.setValue (row.value);
        EXPECT_EQ (shownText (slider), row.text) << row.fxId << ' ' << row.suffix << ' ' << row.value;
    }
}

TEST_F (FxReverbPanels, InitializeWritesEveryDefaultAsADoubleWithoutUndo)
{
    auto& mod = add (modVerb);
    // Emptying the tree first makes the property count below the exact number of keys that
    // initialize writes.
    mod.unitTree.removeAllProperties (nullptr);
    mod.initialize();
    EXPECT_EQ (mod.unitTree.getNumProperties(), 51);
    EXPECT_EQ ((double) mod.unitTree[mod.head + "o0"], (double) 0.3f);

    auto& trem = add (tremVerb);
    trem.unitTree.removeAllProperties (nullptr);
    trem.initialize();
    EXPECT_EQ (trem.unitTree.getNumProperties(), 58);
    // Initialize writes 3 here, while a freshly bound unit holds 4, shown as 1/4; the two starting
    // values are separate and a change to one does not move the other.
    EXPECT_EQ ((double) trem.unitTree[trem.head + "p0"], 3.0);

    auto& panel = add (reverb);
    panel.unitTree.removeAllProperties (nullptr);
    // An assignment left over from before must be reset to 0 too. The undo history is cleared
    // after this setup, so anything undoable later could come only from initialize.
    panel.unitTree.setProperty (panel.head + "h2", 0.7, nullptr);
    undo.clearUndoHistory();
    panel.initialize();
    EXPECT_FALSE (undo.canUndo());
    EXPECT_EQ (panel.unitTree.getNumProperties(), 40);
    // The defaults are floats widened to double, so 0.3f is stored as 0.30000001192092896 and an
    // exact comparison with 0.3 would fail.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "h0"], 0.30000001192092896);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "i0"], 0.3499999940395355);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "h2"], 0.0);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "l0"], 0.5);
    for (int k = 0; k < panel.unitTree.getNumProperties(); ++k)
        EXPECT_TRUE (panel.unitTree.getProperty (panel.unitTree.getPropertyName (k)).isDouble());
}

TEST_F (FxReverbPanels, PresetsSetTheValuesAndKeepTheAssignments)
{
    auto& panel = add (reverb);
    panel.unitTree.setProperty (panel.head + "i3", 4.0, nullptr);
    juce::ValueTree preset ("Preset");
    for (auto suffix : { "c0", "i0", "l0" })
        preset.setProperty (suffix, "0.25", nullptr);
    // The preset also names i3, an assignment key that already holds 4 in the unit. Loading has to
    // pass over it while c0, i0 and l0 take their values, given as text, and the slider bound to
    // i0 follows.
    preset.setProperty ("i3", "1", nullptr);
    panel.loadUnitStateFromVt (preset);
    for (auto suffix : { "c0", "i0", "l0" })
        EXPECT_EQ ((double) panel.unitTree[panel.head + suffix], 0.25) << suffix;
    EXPECT_EQ ((double) panel.unitTree[panel.head + "i3"], 4.0);
    EXPECT_DOUBLE_EQ (panel.decaySlider.getValue(), 0.25);
}

TEST_F (FxReverbPanels, PowerEnablesEveryControlButTheFrame)
{
    auto& panel = add (reverb);
    auto& mod = dynamic_cast<FX_ModVerbPnl&> (add (modVerb));
    // Lets the timers started by adding the panels run out first, so that the short wait after the
    // clicks shows the effect of the clicks alone.
    runTimersDueWithin (150);
    panel.powerButton.setToggleState (false, juce::sendNotification);
    mod.powerButton.setToggleState (false, juce::sendNotification);
    runTimersDueWithin (20);
    for (auto* c : std::initializer_list<juce::Component*> { &mod.modPosButton, &mod.modPosLabel, &mod.modRateKnob, &mod.modLabels[1],
                                                             &mod.knobs[2], &mod.decaySlider })
        EXPECT_FALSE (c->isEnabled());
    for (auto* c : std::initializer_list<juce::Component*> { &panel.knobLabels[5], &panel.knobs[0], &panel.duckLabels[1], &panel.sensBox,
                                                             &panel.releaseBox, &panel.decayLabel, &panel.decayModKnobs,
                                                             &panel.decaySlider, &panel.duckLabel, &panel.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_TRUE (panel.titleLabel.isEnabled());
    EXPECT_TRUE (panel.powerButton.isEnabled());
    // The marker belongs on e0, whose range runs from -12 to 12 dB around a middle of zero, and
    // not on d0.
    EXPECT_TRUE (sliderOf (panel, "e0").getProperties().contains (QoLafProps::biflag));
    EXPECT_FALSE (sliderOf (panel, "d0").getProperties().contains (QoLafProps::biflag));
}

TEST_F (FxReverbPanels, LayoutStaysInsideTheContentAndMinimisedLaysOutNothing)
{
    for (int fxId : { reverb, modVerb, tremVerb })
    {
        auto& panel = add (fxId);
        // The last two sizes are too small for the controls; subtracting margins there must not
        // produce a negative width or height.
        for (const juce::Rectangle<int> size : { juce::Rectangle<int> (0, 0, 240, 159), { 0, 0, 40, 30 }, { 0, 0, 3, 2 } })
        {
            panel.setBounds (size);
            for (auto* child : panel.getChildren())
            {
                EXPECT_GE (child->getWidth(), 0) << fxId << ' ' << size.toString() << ' ' << child->getName();
                EXPECT_GE (child->getHeight(), 0) << fxId << ' ' << size.toString() << ' ' << child->getName();
            }
        }

        panel.setBounds (0, 0, (int) (panel.getWidthFactor() * 169.0f), 159);
        for (auto* child : panel.getChildren())
        {
            const bool control = child->isVisible() && dynamic_cast<juce::Drawable*> (child) == nullptr && child != &panel.unitBgPanel;
            EXPECT_TRUE (! control || panel.getLocalBounds().contains (child->getBounds())) << fxId << ' ' << child->getName();
        }

        // Row 2 ends at the content's bottom less its margin; row 1's captions stop above their knobs.
        const auto margin = juce::jlimit (1, 12, (int) (0.03f * (float) panel.contentBounds.getHeight()));
        // The margin is 3 percent of the content height, kept between 1 and 12: a height of 100
        // gives 3, and a height of 30 gives 0.9, cut to 0 and raised to 1.
        EXPECT_EQ (panel.knobs[4].getBottom(), panel.contentBounds.getBottom() - margin) << fxId;
        EXPECT_LT (panel.knobLabels[0].getBottom(), panel.knobs[0].getY()) << fxId;
        EXPECT_EQ (panel.knobLabels[3].getBottom(), panel.knobs[3].getY()) << fxId;

        const auto before = panel.decaySlider.getBounds();
        // Set without a notification, the button only changes the state that the next resize looks
        // at. The slider must then keep its old bounds, since a minimised panel places no
        // controls.
        panel.minimizeButton.setToggleState (true, juce::dontSendNotification);
        panel.setBounds (0, 0, 60, 159);
        EXPECT_EQ (panel.decaySlider.getBounds(), before) << fxId;
        panel.minimizeButton.setToggleState (false, juce::dontSendNotification);
    }
}

TEST_F (FxReverbPanels, BindingAFreshUnitLeavesItsRecordAsItWas)
{
    auto& data = editor.processor.fxDataHandler;
    // The panel has to be added inside the lambda, after the bytes were copied, and for the first
    // time in this test: a second add would find the panel present and bind nothing. Equal bytes
    // mean that the panel's starting values match those of the record.
    EXPECT_TRUE (leavesUnchanged (data.reverb, [&] { add (reverb); }));
    EXPECT_TRUE (leavesUnchanged (data.modVerb, [&] { add (modVerb); }));
    EXPECT_TRUE (leavesUnchanged (data.tremVerb, [&] { add (tremVerb); }));
}
TEST_F (FxReverbPanels, TheTremoloRateIsFreeOrSyncedInOnePlace)
{
    auto& trem = dynamic_cast<FX_TremVerbPnl&> (add (tremVerb));
    runTimersDueWithin (150);
    EXPECT_EQ ((double) trem.unitTree[trem.head + "p0"], 4.0);
    EXPECT_TRUE (trem.freeRateKnob.isVisible());
    EXPECT_FALSE (trem.syncRateKnob.isVisible());
    EXPECT_FALSE (trem.clockTypeButton.isVisible());
    EXPECT_EQ (trem.syncRateKnob.getBounds(), trem.freeRateKnob.getBounds());

    // Starts a new transaction so that the undo below takes back the click alone. The click is
    // delivered later, not within the call, which is why timers run before the check.
    undo.beginNewTransaction();
    trem.syncButton.triggerClick();
    runTimersDueWithin (20);
    EXPECT_TRUE (trem.syncRateKnob.isVisible()) << "a click";
    EXPECT_TRUE (trem.clockTypeButton.isVisible());
    EXPECT_FALSE (trem.freeRateKnob.isVisible());
    undo.undo();
    runTimersDueWithin (20);
    EXPECT_TRUE (trem.freeRateKnob.isVisible()) << "an undo";

    juce::ValueTree preset ("Preset");
    // Key q0 is the sync switch; the preset gives it as the text 1, and the visible knob must
    // follow just as it does after a click.
    preset.setProperty ("q0", "1", nullptr);
    trem.loadUnitStateFromVt (preset);
    runTimersDueWithin (20);
    EXPECT_TRUE (trem.syncRateKnob.isVisible()) << "a preset";

    // The synced text names the clock type once the selector has followed its value.
    auto& synced = trem.syncRateKnob.valueSlider;
    // Clock type 1 adds T to the text and 2 adds D. The selector picks up the tree value with a
    // delay, so the text is read only after the longer wait.
    trem.unitTree.setProperty (trem.head + "r0", 1.0, nullptr);
    synced.setValue (0.0);
    runTimersDueWithin (250);
    EXPECT_EQ (shownText (synced), "4/1T");
    trem.unitTree.setProperty (trem.head + "r0", 2.0, nullptr);
    synced.setValue (8.0);
    runTimersDueWithin (250);
    EXPECT_EQ (shownText (synced), "1/64D");

    // An assignment on the synced rate is the free rate's.
    trem.syncRateKnob.slots[0].depthKnob.setValue (0.6);
    // Both rate knobs share one set of assignments, stored under n. The depth set on the synced
    // knob's first slot must arrive in n2, and p2 must be absent or 0, or the rate would have two
    // competing depths.
    EXPECT_EQ ((double) trem.unitTree[trem.head + "n2"], 0.6);
    EXPECT_FALSE (trem.unitTree.hasProperty (trem.head + "p2") && (double) trem.unitTree[trem.head + "p2"] != 0.0);
}
} // namespace
