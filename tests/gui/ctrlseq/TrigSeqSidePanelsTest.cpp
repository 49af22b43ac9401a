/*
 * Checks the panels beside the step grid: probability sliders, track names and the dice buttons. A
 * slider move goes into the trigseq tree at once, and a timer later copies the 16 values into a
 * node kept per pattern; a pattern change reads that node back. Values meant to be found at
 * start-up are stored before bind(), which connects the window to the processor. The panels share
 * the processor's tree, so tests read results there as well as from the controls.
 */
#include "CtrlSeqTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct SidePanels : ::testing::Test, qoguitest::GridWindow
{
    // Looks the copy up without creating it, so an invalid tree means that none was written.
    // Pattern numbers count from 1 here: "S_i0" at 4 belongs to "ptrn5".
    juce::ValueTree copyOf (int patternNumber)
    {
        return processor.trigseq.getChildWithName ("probptrn").getChildWithName ("ptrn" + juce::String (patternNumber));
    }
};
} // namespace

TEST_F (SidePanels, ProbabilitiesReadAsWholePercentAndMovesAreCopiedOnceAfterTheLast)
{
    bind();
    auto& probs = window.getProbPanel();
    // The fraction is cut off, not rounded: 25.5 reads 25 and 99.9 reads 99, so 100 appears only
    // at the full value.
    EXPECT_EQ (probs.getSlider (0).getTextFromValue (0.255), "25");
    EXPECT_EQ (probs.getSlider (0).getTextFromValue (1.0), "100");
    EXPECT_EQ (probs.getSlider (15).getTextFromValue (0.999), "99");

    // Three quick moves stand for a drag. The track's own value follows each one, while the copy
    // waits for the timer and then holds just the last, 0.4.
    for (const auto v : { 0.2, 0.3, 0.4 })
        probs.getSlider (3).setValue (v, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) processor.trigseq["A6_l3"], 0.4);
    EXPECT_FALSE (copyOf (1).isValid());
    EXPECT_TRUE (probs.isTimerRunning());

    ASSERT_TRUE (qoguitest::waitUntil ([this] { return copyOf (1).isValid(); }));
    const auto copy = copyOf (1);
    // One moved slider still copies the whole set. Slider 3 lands in "prob4", and the untouched
    // track 16 is stored as 1.
    EXPECT_EQ (copy.getNumProperties(), 16);
    EXPECT_DOUBLE_EQ ((double) copy["prob4"], 0.4);
    EXPECT_DOUBLE_EQ ((double) copy["prob16"], 1.0);
    EXPECT_FALSE (probs.isTimerRunning());

    // Track 11 is the first on "m".
    probs.getSlider (10).setValue (0.7, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) processor.trigseq["A6_m0"], 0.7);
}

TEST_F (SidePanels, APatternChangeRefillsFromItsCopyHeldToTheRangeAndWritesNoCopy)
{
    // Mixes text and numbers, both of which a ValueTree property can hold, with values above and
    // below the range. "prob4" onwards are left out and must read as 1.
    auto stored = processor.trigseq.getOrCreateChildWithName ("probptrn", nullptr).getOrCreateChildWithName ("ptrn1", nullptr);
    stored.setProperty ("prob1", "1.7", nullptr);
    stored.setProperty ("prob2", "0.5", nullptr);
    stored.setProperty ("prob3", -0.2, nullptr);
    bind();

    auto& probs = window.getProbPanel();
    probs.patternChanged (processor.trigseq);
    EXPECT_EQ (probs.getSlider (0).getValue(), 1.0);
    EXPECT_EQ (probs.getSlider (1).getValue(), 0.5);
    EXPECT_EQ (probs.getSlider (2).getValue(), 0.0);
    EXPECT_EQ (probs.getSlider (3).getValue(), 1.0);
    // The value held to the range goes to the track's live property, while the pattern's copy
    // keeps its "1.7". Refilling must not start the timer, or merely viewing a pattern would
    // rewrite its copy.
    EXPECT_DOUBLE_EQ ((double) processor.trigseq["A6_l0"], 1.0);
    EXPECT_FALSE (probs.isTimerRunning());
    EXPECT_EQ (stored["prob1"].toString(), "1.7");

    // A pattern never edited: all 1, and still no copy of it.
    probs.getSlider (1).setValue (0.25, juce::dontSendNotification);
    setParameter ("S_i0", 4.0f);
    probs.patternChanged (processor.trigseq);
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ (probs.getSlider (t).getValue(), 1.0) << t;
    EXPECT_FALSE (copyOf (5).isValid());
}

TEST_F (SidePanels, TrackNamesAreBoundWithAnEmptyNameReplacedByItsDefault)
{
    // Names run "A6_j0" to "A6_j9" for tracks 1 to 10 and go on at "A6_k0", so "A6_k1" is track
    // 12, label 11.
    processor.trigseq.setProperty ("A6_j4", "", nullptr);
    processor.trigseq.setProperty ("A6_k1", "Kick", nullptr);
    bind();

    auto& names = window.getLabelPanel();
    EXPECT_EQ (names.getLabel (4).getText(), "Track5");
    // The default is written back to the tree, not just shown.
    EXPECT_EQ (processor.trigseq["A6_j4"].toString(), "Track5");
    EXPECT_EQ (names.getLabel (11).getText(), "Kick");

    names.getLabel (0).setText ("Hats", juce::sendNotificationSync);
    EXPECT_EQ (processor.trigseq["A6_j0"].toString(), "Hats");
    EXPECT_TRUE (processor.undoManager.canUndo());

    // Sixteen rows beside the grid's tracks, each its row less a pixel all round.
    EXPECT_EQ (names.getBounds(), juce::Rectangle<int> (13, 38, 93, 609));
    EXPECT_EQ (names.getLabel (0).getBounds(), juce::Rectangle<int> (2, 2, 89, 36));
}

TEST_F (SidePanels, DiceFillOrClearTheirTrackWithCtrlAndTheRightButtonAlike)
{
    bind();
    auto& dice = window.getRndRstPanel();
    auto& grid = window.getGridPanel();

    // Makes both steps of a click by hand. clicked() notes in popupClick which kind of click it
    // was, and buttonClicked() then acts on it, so the order matters.
    const auto click = [&dice] (int track, int mods)
    {
        auto& button = dice.getButton (track);
        button.clicked (juce::ModifierKeys (mods));
        dice.buttonClicked (&button);
    };

    // The fill is random and may leave the track empty, so it is repeated until a block appears,
    // at most 20 times.
    for (int run = 0; run < 20 && grid.getBlocks (4).empty(); ++run)
        click (4, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (grid.getBlocks (4).empty());
    EXPECT_TRUE (qoguitest::storedBlocks (processor.trigseq).startsWith ("G_1=4_"));

    click (4, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE (grid.getBlocks (4).empty());
    EXPECT_EQ (qoguitest::storedBlocks (processor.trigseq), "");

    for (const int mods : { (int) juce::ModifierKeys::rightButtonModifier,
                            juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier })
    {
        dice.getButton (0).clicked (juce::ModifierKeys (mods));
        EXPECT_EQ (dice.getButton (0).popupClick, 1) << mods;
    }
    // A plain click has to set the mark back to 0, or the next fill would clear the track instead.
    dice.getButton (0).clicked (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (dice.getButton (0).popupClick, 0);
}
