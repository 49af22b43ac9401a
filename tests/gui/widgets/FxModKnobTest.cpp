/*
 * Checks one modulation slot of a knob: how a source number gets into the value tree, and how
 * colours, polarity, blinking and clearing follow from it. Sources arrive by drag and drop or as
 * menu results and are stored with a depth under two neighbouring keys. Polarity, rack contents
 * and the hover value come from the enclosing editor, so the fixture builds the chain of editor,
 * main panel and knob first. Editor notifications are simulated by calling valueChanged directly,
 * and tests that depend on them call setListenerIfNotYet beforehand.
 */
#include "gui/widgets/FxModKnob.h"
#include "gui/widgets/QoModulatableKnob.h"

#include "gui/GuiFakes.h"

#include <gtest/gtest.h>

namespace
{
// A modulatable knob inside a main panel inside an editor; its first slot is under test.
struct Slot : ::testing::Test
{
    // The knob joins the component tree before it is bound, so the editor can already be reached
    // through its parents during prepareParams.
    Slot()
    {
        editor.addAndMakeVisible (mainPanel);
        mainPanel.setBounds (editor.getLocalBounds());
        mainPanel.addAndMakeVisible (knob);
        knob.setBounds (10, 10, 60, 80);
        knob.prepareParams (tree, attacher, "F_B0_a", 0.5f, { 0.0, 1.0 }, {});
    }

    // The suffixes 1 and 2 hold the source and depth of the first slot; 3 and 4 hold those of the
    // second.
    double source() const { return (double) tree["F_B0_a1"]; }
    double depth() const { return (double) tree["F_B0_a2"]; }
    juce::var depthKnobProperty (const char* key) const { return slot.depthKnob.getProperties()[key]; }

    qoguitest::FakeEditor editor;
    qoguitest::FakeMainPanel mainPanel;
    QoModulatableKnob knob;
    // A reference into knob, which therefore has to be declared before it.
    FxModKnob& slot = knob.slots[0];
    juce::UndoManager undo;
    // Keeps the address of undo, which is declared first so that it is constructed earlier and
    // destroyed later.
    QoParamAttacher attacher { 64, &undo };
    juce::ValueTree tree { "F_B0_" };
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
};
} // namespace

TEST_F (Slot, DropsAndMenuResultsBecomeSourceValues)
{
    juce::Component handle;
    editor.addAndMakeVisible (handle);

    slot.itemDropped (qoguitest::dragFrom (handle, "LFO3"));
    EXPECT_EQ (source(), 3.0);
    // The stored type matters as well as the number: a source taken from a text id must end up as
    // a double.
    EXPECT_TRUE (tree["F_B0_a1"].isDouble());

    slot.itemDropped (qoguitest::dragFrom (handle, "XY2")); // the first pad's Y output
    EXPECT_EQ (source(), 18.0);

    // This id belongs to no modulator, so the drop leaves the earlier source in place.
    slot.itemDropped (qoguitest::dragFrom (handle, "tsq1"));
    EXPECT_EQ (source(), 18.0);

    // Menu results are one above the source number, because 0 is what a popup menu returns when it
    // is dismissed. So 18 selects source 17, 1 selects source 0, and 0 changes nothing.
    slot.assignMenuResult (18);
    EXPECT_EQ (source(), 17.0);
    slot.assignMenuResult (0);
    EXPECT_EQ (source(), 17.0);

    // A non-zero depth is set first so that clearing can be seen to reset it along with the
    // source.
    slot.depthKnob.setValue (0.7);
    EXPECT_EQ (depth(), 0.7);
    slot.assignMenuResult (1); // "Clear"
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (source(), 0.0);
    EXPECT_EQ (depth(), 0.0);
}

TEST_F (Slot, DragsAreAcceptedOnlyFromModulatorsUnderTheSameEditorWhileEnabled)
{
    juce::Component handle;
    editor.addAndMakeVisible (handle);
    EXPECT_TRUE (slot.isInterestedInDragSource (qoguitest::dragFrom (handle, "MATH4")));
    EXPECT_FALSE (slot.isInterestedInDragSource (qoguitest::dragFrom (handle, "tsq4")));

    slot.itemDragEnter (qoguitest::dragFrom (handle, "LFO1"));
    EXPECT_TRUE (slot.getDropFrame().isVisible());
    slot.itemDragExit (qoguitest::dragFrom (handle, "LFO1"));
    EXPECT_FALSE (slot.getDropFrame().isVisible());

    qoguitest::FakeEditor otherEditor;
    juce::Component foreign;
    otherEditor.addAndMakeVisible (foreign);
    EXPECT_FALSE (slot.isInterestedInDragSource (qoguitest::dragFrom (foreign, "LFO1")));
    // The drop is called directly, past the interest check, so itemDropped has to refuse a foreign
    // handle itself.
    slot.itemDropped (qoguitest::dragFrom (foreign, "LFO1"));
    EXPECT_EQ (source(), 0.0);

    // Disabling the whole knob must reach the slot inside it.
    knob.setEnabled (false);
    EXPECT_FALSE (slot.isInterestedInDragSource (qoguitest::dragFrom (handle, "LFO1")));
    EXPECT_FALSE (qoguitest::takesClicks (slot.depthKnob));
}

TEST_F (Slot, ColoursNamesAndPolarityFollowTheSource)
{
    // A polarity of 1 stands for bipolar and 0 for unipolar, as the switched cases further down
    // show.
    struct Row { int source; juce::Colour colour; const char* shortId; int polarity; };
    const Row rows[] = {
        { 17, theme->colour[29].darker (0.1f), "X1", 1 },
        { 18, theme->colour[29].darker (0.1f), "Y1", 1 },
        { 13, theme->colour[28], "1", 0 },
        { 3, theme->colour[25], "3", 0 },
        { 34, theme->colour[26], "Y1", 1 },
        { 50, theme->colour[33], "2", 0 },
        { 56, theme->colour[34], "4", 1 },
    };

    for (const auto& row : rows)
    {
        slot.assignMenuResult (row.source + 1);
        slot.updateModTargetDisp();
        EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::trackColourId), row.colour) << row.source;
        EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::textBoxTextColourId), row.colour.brighter (0.35f)) << row.source;
        EXPECT_EQ (depthKnobProperty ("modsrc").toString(), row.shortId) << row.source;
        EXPECT_EQ ((int) depthKnobProperty ("polindex"), row.polarity) << row.source;
        EXPECT_EQ (knob.valueSlider.getProperties()["mod1trkcolor"].toString(),
                   juce::String::toHexString ((int) row.colour.getARGB())) << row.source;
        EXPECT_EQ ((int) knob.valueSlider.getProperties()["polindex1"], row.polarity) << row.source;
    }

    // Switches of the modulation data model decide for the switchable units.
    editor.processor.modDataHandler.lfo[2].bipolar = true;
    editor.processor.modDataHandler.macros[5].bipolar = true;
    // Source 3 reads lfo[2] and source 46 reads macros[5], so the indices are source - 1 and
    // source - 41. Sources 4 and 45 are neighbours left unswitched and must stay at 0.
    for (const auto& [s, polarity] : { std::pair { 3, 1 }, std::pair { 4, 0 }, std::pair { 46, 1 }, std::pair { 45, 0 } })
    {
        slot.assignMenuResult (s + 1);
        slot.updateModTargetDisp();
        EXPECT_EQ ((int) depthKnobProperty ("polindex"), polarity) << s;
    }

    slot.assignMenuResult (1);
    slot.updateModTargetDisp();
    EXPECT_EQ (depthKnobProperty ("modsrc").toString(), "-");
    EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::trackColourId), juce::Colour (0x00000000));
    // The colour travels as hexadecimal ARGB text without leading zeros, so full transparency
    // becomes a single 0.
    EXPECT_EQ (knob.valueSlider.getProperties()["mod1trkcolor"].toString(), "0");
    EXPECT_EQ (juce::String::toHexString ((int) theme->colour[25].getARGB()), "ff00a960");
}

// A stored depth without a source is reset on binding. The second slot has source 5 and so keeps
// its 0.4.
TEST_F (Slot, BindingWithSourceZeroWritesDepthZero)
{
    juce::ValueTree stored ("F_C0_");
    stored.setProperty ("F_C0_b1", 0.0, nullptr);
    stored.setProperty ("F_C0_b2", 0.4, nullptr);
    stored.setProperty ("F_C0_b3", 5.0, nullptr);
    stored.setProperty ("F_C0_b4", 0.4, nullptr);

    QoModulatableKnob other;
    mainPanel.addAndMakeVisible (other);
    other.prepareParams (stored, attacher, "F_C0_b", 0.5f, { 0.0, 1.0 }, {});

    EXPECT_EQ ((double) stored["F_C0_b2"], 0.0);
    EXPECT_EQ ((double) stored["F_C0_b4"], 0.4);
    // The knob receives a curved depth, not the stored one: 0.4^2.3 is about 0.1215 and 0.4^3.3
    // about 0.0486, which gives about 0.267.
    EXPECT_NEAR ((double) other.valueSlider.getProperties()["Mod2"], 3 * std::pow (0.4, 2.3) - 2 * std::pow (0.4, 3.3), 1e-3);
}

TEST_F (Slot, BlinksWhileItsSourcesHandleIsHovered)
{
    slot.setListenerIfNotYet();
    ASSERT_TRUE (slot.isLinked());
    slot.assignMenuResult (18);

    // The hover value's listeners are called here directly, as its asynchronous update would.
    auto hover = [this] (const juce::var& v) { editor.modHover = v; slot.valueChanged (editor.modHover); };

    // Hover values count modulators from 0 and one pad has two outputs, so modulator 16 matches
    // source 17.
    hover (16);
    EXPECT_EQ (slot.getTimerInterval (FxModKnob::blinkTimer), 10);

    // The first tick comes after only 10 ms and switches the indicator on. It then slows the timer
    // to 350 ms, and each later tick flips the state.
    slot.timerCallback (FxModKnob::blinkTimer);
    EXPECT_EQ ((int) depthKnobProperty ("indicator"), 1);
    EXPECT_EQ (slot.getTimerInterval (FxModKnob::blinkTimer), 350);
    slot.timerCallback (FxModKnob::blinkTimer);
    EXPECT_EQ ((int) depthKnobProperty ("indicator"), 0);
    // Leaves the indicator lit, so that the end of the hover has to switch it off and not merely
    // stop the timer.
    slot.timerCallback (FxModKnob::blinkTimer);

    hover ("-1");
    EXPECT_FALSE (slot.isTimerRunning (FxModKnob::blinkTimer));
    EXPECT_EQ ((int) depthKnobProperty ("indicator"), 0);

    hover (16);
    hover (15); // another modulator
    EXPECT_FALSE (slot.isTimerRunning (FxModKnob::blinkTimer));

    knob.setEnabled (false);
    hover (16);
    EXPECT_FALSE (slot.isTimerRunning (FxModKnob::blinkTimer));
}

// Proposals strictly between the limits become exactly 0.5. The limits are the float values of
// 0.495 and 0.505; they and everything outside pass unchanged, including -0.5.
TEST_F (Slot, DepthSnapsToOneHalfInsideTheOpenBand)
{
    for (const auto& [proposed, expected] : { std::pair { 0.4951, 0.5 }, std::pair { 0.5049, 0.5 }, std::pair { 0.5, 0.5 },
                                              std::pair { (double) 0.495f, (double) 0.495f }, std::pair { (double) 0.505f, (double) 0.505f },
                                              std::pair { 0.0, 0.0 }, std::pair { -0.5, -0.5 } })
        EXPECT_EQ (slot.depthKnob.snapValue (proposed, juce::Slider::absoluteDrag), expected) << proposed;
}

TEST_F (Slot, SourcesWhoseModulatorLeftTheRackAreCleared)
{
    slot.setListenerIfNotYet();

    auto& processor = editor.processor;
    struct Case { std::vector<ModId> rack; int shownKnobs; int source; bool kept; };
    // Rack ids count from 0 and sources from 1, so id 2 keeps source 3. A pad covers two sources:
    // with id 17 absent, 19 and 20 are cleared. Id 40 with a shown count of 1 keeps 41 and 42 but
    // not 43.
    const Case cases[] = {
        { { 16, 18, 19 }, 0, 17, true }, { { 16, 18, 19 }, 0, 19, false }, { { 16, 18, 19 }, 0, 20, false },
        { { 16, 18, 19 }, 0, 21, true }, { { 16, 18, 19 }, 0, 24, true },
        { { 40 }, 1, 41, true }, { { 40 }, 1, 42, true }, { { 40 }, 1, 43, false }, { { 41 }, 1, 41, false },
        { { 2 }, 0, 3, true }, { { 2 }, 0, 4, false }, { { 32 }, 0, 34, true }, { { 32 }, 0, 35, false },
    };

    for (const auto& c : cases)
    {
        processor.modRackOrder = c.rack;
        processor.modDataHandler.macros[0].shownCount = c.shownKnobs;
        // Assigned anew for each case, since the previous one may have cleared the source.
        slot.assignMenuResult (c.source + 1);

        // The rack value's listeners are called here directly, as its asynchronous update would.
        QOVorbel4AudioProcessor::toggleWakeValue (processor.modRackToggle);
        slot.valueChanged (editor.modRack);
        EXPECT_EQ (source(), c.kept ? (double) c.source : 0.0) << c.source;
    }
}

// Without an editor the slot still writes its source and finds the theme colours, but there is no
// modulation data to take a polarity from, so that property is not set.
TEST (FxModKnobAlone, WithoutAncestorsItStillTakesDropsAndShowsColours)
{
    juce::UndoManager undo;
    QoParamAttacher attacher (64, &undo);
    juce::ValueTree tree ("unit");
    FxModKnob slot;
    slot.setAttachment (tree, attacher, "s", "d");
    EXPECT_TRUE (slot.isAttached());
    EXPECT_FALSE (slot.isLinked());

    juce::Component handle;
    slot.itemDropped (qoguitest::dragFrom (handle, "ENV2"));
    EXPECT_EQ ((double) tree["s"], 14.0);
    EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::trackColourId), QoVorbel4_ColorTheme().colour[28]);
    EXPECT_FALSE (slot.depthKnob.getProperties().contains ("polindex"));
}

TEST (FxModKnobAlone, DrawsItsDepthKnobWithTheModKnobLook)
{
    FxModKnob slot;
    EXPECT_NE (dynamic_cast<QoCLAF_ModKnob*> (&slot.depthKnob.getLookAndFeel()), nullptr);

    // The number-box look a panel gives a modulatable value is the knob's own shared one.
    QoModulatableKnob knob;
    // Shared resource pointers of one type refer to a single object, so equal addresses prove that
    // the knob holds no look of its own.
    const juce::SharedResourcePointer<QoCLAF_Numbox> shared;
    EXPECT_EQ (&knob.numboxLookAndFeel.get(), &shared.get());
}
