/*
 * Checks three value box panels on a real rack: the text shown for a slider value, row geometry,
 * box properties, defaults, presets, undo and power. Each test gets its panels through add with a
 * unit id, then drives a slider, a button or the panel's tree and reads the result from the other
 * end. Slider positions run from 0 to 1 and the panels turn them into dB, percent, ms or Hz. The
 * undo manager is shared by the whole fixture, so the undo checks depend on where transactions
 * begin.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FC_UtilityPanl.h"
#include "gui/fx/FX_BassMonoPanl.h"
#include "gui/fx/FX_HaasPanl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

// The utility, Haas and bass mono panels in a real rack, bound to the rack tree of a processor.
namespace
{
using namespace qoguitest;

constexpr int utility = 34, haas = 35, bassMono = 36;

struct FxValueBoxPanels : ::testing::Test, FxPanelRack<FX_ValueBoxPanelBase>
{
    /** The value slider of the box bound to head + letter + "0". */
    static juce::Slider& box (FX_ValueBoxPanelBase& panel, char letter)
    {
        // Boxes are indexed from the letter c, so c is 0, d is 1 and e is 2. The letter must
        // belong to a box the panel has: the utility panel goes up to e, bass mono to d, and Haas
        // has c alone.
        return panel.boxes[(int) (letter - 'c')]->valueSlider;
    }
};

// Asks the slider to format its current value, so the result depends on the panel's formatting and
// not on a text box having been repainted.
juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

TEST_F (FxValueBoxPanels, ValueTexts)
{
    struct Row
    {
        int fxId;
        char letter;
        double value;
        const char* text;
    };

    // value < 0: the fresh unit's text.
    const Row rows[] {
        { utility, 'c', -1, "0 dB" },      { utility, 'c', 0.5001, "+0 dB" }, { utility, 'c', 0.4999, "-0.1 dB" },
        { utility, 'c', 0, "-12 dB" },     { utility, 'c', 1, "+12 dB" },     { utility, 'd', -1, "C" },
        { utility, 'd', 0.4975, "L: 0" },  { utility, 'd', 0, "L: 100" },     { utility, 'd', 1, "R: 100" },
        { utility, 'e', -1, "100 %" },     { utility, 'e', 0.0625, "12 %" },  { utility, 'e', 0, "0 %" },
        { utility, 'e', 1, "200 %" },

        { haas, 'c', -1, "---" },          { haas, 'c', 0.49, "L: 0 ms" },    { haas, 'c', 0.25, "L: 20 ms" },
        { haas, 'c', 0.75, "R: 20 ms" },   { haas, 'c', 0, "L: 40 ms" },      { haas, 'c', 1, "R: 40 ms" },

        { bassMono, 'c', -1, "158 Hz" },   { bassMono, 'c', 0, "50 Hz" },     { bassMono, 'c', 0.25, "89 Hz" },
        { bassMono, 'c', 0.3, "99.8 Hz" }, { bassMono, 'c', 0.301, "100 Hz" }, { bassMono, 'c', 0.75, "281 Hz" },
        { bassMono, 'c', 1, "500 Hz" },    { bassMono, 'd', -1, "0 dB" },     { bassMono, 'd', 0, "-12 dB" },
        { bassMono, 'd', 1, "+12 dB" },
    };

    for (const auto& row : rows)
    {
        auto& slider = box (add (row.fxId), row.letter);
        // Listeners are told of this change asynchronously, but the slider's own value changes at
        // once, so the text can be read without running the message loop.
        if (row.value >= 0)
            slider.setValue (row.value);
        EXPECT_EQ (shownText (slider), row.text) << row.fxId << ' ' << row.letter << ' ' << row.value;
    }
}

TEST_F (FxValueBoxPanels, RowsInAContentAreaOf100By300)
{
    struct Row
    {
        int fxId;
        int row;
        juce::Rectangle<int> caption, box;
    };
    // Each box starts 2 pixels below its caption, and the rows as a block are centred in the
    // height. The utility rows run from 10 to 290, leaving 10 pixels at both ends; the single Haas
    // row runs from 102 to 198, leaving 102; the bass mono rows run from 43 to 257, leaving 43.
    const Row rows[] {
        { utility, 0, { 9, 10, 82, 22 }, { 9, 34, 82, 66 } },   { utility, 1, { 9, 105, 82, 22 }, { 9, 129, 82, 66 } },
        { utility, 2, { 9, 200, 82, 22 }, { 9, 224, 82, 66 } }, { haas, 0, { 9, 102, 82, 23 }, { 9, 127, 82, 71 } },
        { bassMono, 0, { 9, 43, 82, 23 }, { 9, 68, 82, 68 } },  { bassMono, 1, { 9, 164, 82, 23 }, { 9, 189, 82, 68 } },
    };

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        panel.layOutRows ({ 0, 0, 100, 300 });
        EXPECT_EQ (panel.captions[row.row]->getBounds(), row.caption) << row.fxId << ' ' << row.row;
        EXPECT_EQ (panel.boxes[row.row]->getBounds(), row.box) << row.fxId << ' ' << row.row;
    }

    // Tiny areas give empty rows, never negative sizes.
    for (int fxId : { utility, haas, bassMono })
    {
        auto& panel = add (fxId);
        for (int h : { 1, 2 })
        {
            panel.layOutRows ({ 0, 0, 1, h });
            for (auto* box : panel.boxes)
                EXPECT_TRUE (box->getBounds().isEmpty()) << fxId << ' ' << h;
        }
    }
}

TEST_F (FxValueBoxPanels, AMinimisedUnitKeepsItsRows)
{
    for (int fxId : { utility, haas, bassMono })
    {
        auto& panel = add (fxId);
        panel.setBounds (0, 0, 90, 290);
        const auto before = panel.boxes[0]->getBounds();
        // Without this check, two empty rectangles would compare equal below and the test would
        // prove nothing.
        EXPECT_FALSE (before.isEmpty()) << fxId;
        // Toggled without a notification, so no click handler runs and the resize alone has to
        // notice that the unit is minimised. The smaller bounds would move the rows if they were
        // laid out again.
        panel.minimizeButton.setToggleState (true, juce::dontSendNotification);
        panel.setBounds (0, 0, 60, 200);
        EXPECT_EQ (panel.boxes[0]->getBounds(), before) << fxId;
        panel.minimizeButton.setToggleState (false, juce::dontSendNotification);
    }
}

TEST_F (FxValueBoxPanels, BoxesAreBipolarNumberBoxesWithTheirTooltips)
{
    struct Row
    {
        int fxId;
        char letter;
        bool bipolar;
        const char* name;
        const char* tooltip;
    };
    // The bipolar boxes are those whose text changes sign or side at the centre, 0.5; Width and
    // Freq run one way from their lowest value.
    const Row rows[] { { utility, 'c', true, "Gain", "Sets the gain level" },
                       { utility, 'd', true, "Pan", "Controls the pan position" },
                       { utility, 'e', false, "Width", "Controls the stereo width" },
                       { haas, 'c', true, "Delay", "Sets the delay time" },
                       { bassMono, 'c', false, "Freq", "Signal below this frequency will become mono" },
                       { bassMono, 'd', true, "Bass Gain", "Sets the gain level of the mono signal" } };
    for (const auto& row : rows)
    {
        auto& slider = box (add (row.fxId), row.letter);
        // Only the presence of the property is compared, not the value stored under it.
        EXPECT_EQ (slider.getProperties().contains (QoLafProps::biflag), row.bipolar) << row.name;
        EXPECT_EQ (slider.getName(), row.name);
        EXPECT_EQ (slider.getTooltip(), row.tooltip);
        EXPECT_EQ (slider.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor)) << row.name;
    }
    EXPECT_EQ (add (haas).getWidthFactor(), 0.45f);
}

TEST_F (FxValueBoxPanels, InitializeWritesTheDefaultsAndPresetsKeepTheAssignments)
{
    for (int fxId : { utility, haas, bassMono })
    {
        auto& panel = add (fxId);
        const auto& h = panel.head;
        // Both values are moved off their defaults first, otherwise the checks after initialize
        // would pass even if it wrote nothing.
        panel.unitTree.setProperty (h + "c0", 0.9, &undo);
        panel.unitTree.setProperty (h + "c2", 0.4, &undo);
        panel.initialize();
        for (auto suffix : { "c0" })
        {
            EXPECT_TRUE (panel.unitTree[h + suffix].isDouble());
            EXPECT_EQ ((double) panel.unitTree[h + suffix], 0.5) << fxId;
        }
        // Unlike a preset load, initialize also resets the assignments, so c2 goes from 0.4 back
        // to 0.
        EXPECT_EQ ((double) panel.unitTree[h + "c2"], 0.0) << fxId;
        EXPECT_EQ ((double) panel.unitTree[h + "a0"], 1.0) << fxId;
        EXPECT_EQ ((double) panel.unitTree[h + "0"], 0.0) << fxId;

        // A unit preset sets the values and keeps every assignment.
        panel.unitTree.setProperty (h + "c1", 5.0, nullptr);
        juce::ValueTree preset ("Preset");
        preset.setProperty ("c0", "0.75", nullptr);
        // The preset carries an assignment of its own, 2, which must lose to the 5 already in the
        // unit.
        preset.setProperty ("c1", "2", nullptr);
        panel.loadUnitStateFromVt (preset);
        EXPECT_EQ ((double) panel.unitTree[h + "c0"], 0.75) << fxId;
        EXPECT_EQ ((double) panel.unitTree[h + "c1"], 5.0) << fxId;
    }
    // Three properties belong to the unit as a whole, and each of the boxes c, d and e adds five,
    // 18 in total. A stray or missing default changes the count.
    EXPECT_EQ (add (utility).unitTree.getNumProperties(), 3 + 3 * 5);
}

TEST_F (FxValueBoxPanels, ADragIsOneUndoableWriteAndPowerFollows)
{
    auto& panel = add (utility);
    // Lets the delayed refresh after binding pass first, so it cannot be mistaken for a reaction
    // to the steps below.
    runTimersDueWithin (150);
    auto& gain = box (panel, 'c');
    // Separates the slider's write from anything recorded while the panel was added, so the undo
    // takes back that write alone and lands on the default 0.5.
    undo.beginNewTransaction();
    // The synchronous notification writes the value to the tree before the next line runs, as a
    // drag would.
    gain.setValue (0.75, juce::sendNotificationSync);
    undo.beginNewTransaction();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.75);
    undo.undo();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.5);

    // The undo above has already opened a new transaction, so this click is recorded on its own
    // and the next undo restores the power and nothing else.
    panel.powerButton.setToggleState (false, juce::sendNotification);
    runTimersDueWithin (20);
    // Takes one caption, one box and the sequencer target, because power has to reach each of
    // these kinds of component.
    for (auto* c : std::initializer_list<juce::Component*> { panel.captions[2], panel.boxes[0], &panel.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled());
    undo.undo();
    runTimersDueWithin (20);
    EXPECT_TRUE (panel.boxes[1]->isEnabled()) << "power follows an undo";
}

TEST_F (FxValueBoxPanels, BindingAFreshUnitLeavesItsRecordAsItWas)
{
    auto& data = editor.processor.fxDataHandler;
    // The lambda runs while the record is being watched, so a default written during binding that
    // differs from the stored value would fail here. Each panel is checked against the record of
    // its own kind.
    EXPECT_TRUE (leavesUnchanged (data.utility, [&] { add (utility); }));
    EXPECT_TRUE (leavesUnchanged (data.haas, [&] { add (haas); }));
    EXPECT_TRUE (leavesUnchanged (data.bassMono, [&] { add (bassMono); }));
}
} // namespace
