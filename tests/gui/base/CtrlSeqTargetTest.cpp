/*
 * Drives a track box through its own handlers (menu result, drop, hover change, timer callback)
 * and checks the track number stored in the value tree, the text and the drawables. The box sits
 * in a fake rack unit inside a fake editor, because it reports changes to the unit and compares
 * the editor of a dragged handle with its own. Handlers are called directly, so these tests need
 * no message loop. Track 0 means no track, and hover values count tracks from 0 while stored ones
 * count from 1.
 */
#include "gui/base/CtrlSeqTarget.h"

#include "gui/GuiFakes.h"
#include "gui/laf/QoCLAF_Base.h"

#include <gtest/gtest.h>

namespace
{
const juce::Identifier trackKey ("F_B0_0");

struct TrackBox : ::testing::Test
{
    // The box gets its parents and size before prepareParams binds it to the tree, which starts
    // without the track property.
    TrackBox()
    {
        laf->installAsDefault();
        editor.addAndMakeVisible (unit);
        unit.addAndMakeVisible (box);
        unit.setBounds (0, 0, 100, 100);
        box.setBounds (0, 0, 60, 50);
        box.prepareParams (tree, attacher, trackKey);
    }
    // This body runs before the members are destroyed, so the default look and feel is reset
    // before laf gives up its hold on the object.
    ~TrackBox() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    int stored() const { return (int) (double) tree[trackKey]; }

    // Declared first and so destroyed last: the components below go while the look and feel is
    // still held. In the same way undo stands before attacher, which keeps its address.
    juce::SharedResourcePointer<QoCLAF_Base> laf;
    qoguitest::FakeEditor editor;
    qoguitest::FakeRackUnit unit;
    CtrlSeqTarget box;
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::ValueTree tree { "unit" };
};
} // namespace

TEST_F (TrackBox, MenuChoicesStoreTheTrackAndShowItsNumber)
{
    // Nothing has been chosen yet: binding alone has put a number of type double into the tree.
    EXPECT_TRUE (tree[trackKey].isDouble());
    EXPECT_EQ (box.getTrackText(), "--");

    // Menu results are 1000 plus the track, so 1005 stores 5 and 1000 clears the box.
    box.trackMenuResult (1005);
    EXPECT_EQ (stored(), 5);
    EXPECT_EQ (box.getTrackText(), "5");
    EXPECT_EQ (unit.trackChanges, 1);

    box.trackMenuResult (1000);
    EXPECT_EQ (stored(), 0);
    EXPECT_EQ (box.getTrackText(), "--");

    // A JUCE menu returns 0 when dismissed; 999 and 1017 lie just outside 1000..1016. None may
    // store a value or notify the unit, so the count stays at 2.
    for (int ignored : { 0, 999, 1017 })
        box.trackMenuResult (ignored);
    EXPECT_EQ (stored(), 0);
    EXPECT_EQ (unit.trackChanges, 2);

    const auto options = box.trackMenuOptions (editor);
    EXPECT_EQ (options.getMinimumWidth(), 81);
    EXPECT_EQ (options.getStandardItemHeight(), 20);
}

TEST_F (TrackBox, DropsOfTrackHandlesFromTheSameEditorSetTheTrack)
{
    juce::Component handle;
    editor.addAndMakeVisible (handle);

    const auto track16 = qoguitest::dragFrom (handle, "tsq16");
    EXPECT_TRUE (box.isInterestedInDragSource (track16));
    box.itemDropped (track16);
    EXPECT_EQ (stored(), 16);
    EXPECT_EQ (box.getTrackText(), "16");

    for (const auto* refused : { "LFO1", "tsq0", "tsq17", "snapshot", "" })
    {
        EXPECT_FALSE (box.isInterestedInDragSource (qoguitest::dragFrom (handle, refused))) << refused;
        // JUCE drops only on interested targets; calling the handler anyway shows that it checks
        // the description itself.
        box.itemDropped (qoguitest::dragFrom (handle, refused));
    }
    EXPECT_EQ (stored(), 16);

    // Another plug-in instance's handle acts on nothing here.
    qoguitest::FakeEditor otherEditor;
    juce::Component otherHandle;
    otherEditor.addAndMakeVisible (otherHandle);
    // The description is valid here, so only the foreign editor can cause the refusal.
    EXPECT_FALSE (box.isInterestedInDragSource (qoguitest::dragFrom (otherHandle, "tsq3")));
    box.itemDropped (qoguitest::dragFrom (otherHandle, "tsq3"));
    EXPECT_EQ (stored(), 16);
}

TEST_F (TrackBox, ADisabledBoxRefusesDropsAndHidesBracketsAndNumber)
{
    juce::Component handle;
    editor.addAndMakeVisible (handle);
    // Disabling the parent is enough, as a JUCE component counts as enabled only if its parents
    // are too.
    unit.setEnabled (false);

    EXPECT_FALSE (box.isInterestedInDragSource (qoguitest::dragFrom (handle, "tsq2")));
    EXPECT_FALSE (box.getBracketDrawable().isVisible());
    EXPECT_FALSE (box.getNumberDrawable().isVisible());

    const auto image = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (30, 25), juce::Colour (0xff101010)); // the dark background stays

    unit.setEnabled (true);
    EXPECT_TRUE (box.getBracketDrawable().isVisible());
    EXPECT_TRUE (box.getNumberDrawable().isVisible());
}

TEST_F (TrackBox, DrawsBackgroundBracketsAndNumberAtTheirPlaces)
{
    box.trackMenuResult (1003);
    const auto image = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);

    // Margin 0.13 x 50 = 6.5: the top-left bracket's 1-pixel stroke fills row 6 from x 6 to 16.
    EXPECT_EQ (image.getPixelAt (0, 25).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (1, 25), juce::Colour (0xff101010));
    EXPECT_EQ (image.getPixelAt (10, 6), juce::Colour (0xff0062e3));
    EXPECT_EQ (image.getPixelAt (6, 10), juce::Colour (0xff0062e3));
    EXPECT_EQ (image.getPixelAt (30, 6), juce::Colour (0xff101010)); // between the brackets

    // The margins leave 50 - 2 x 6.5 = 37 pixels of height, and the number has to fill more than
    // half of that, 18.5. Its centre belongs at half the width, 60 / 2 = 30.
    const auto number = box.getNumberDrawable().getPath().getBounds();
    EXPECT_NEAR (number.getCentreX(), 30.0f, 1.5f);
    EXPECT_GT (number.getHeight(), 0.5f * 37.0f);
    EXPECT_EQ (box.getNumberDrawable().getFill().colour, juce::Colour (0xff006cfa).brighter (0.3f));
}

TEST_F (TrackBox, BlinksWhileItsOwnTracksHandleIsHovered)
{
    box.trackMenuResult (1003);
    juce::Value hover;

    hover = 2; // track 3's handle
    box.valueChanged (hover);
    EXPECT_TRUE (box.getIndicatorDrawable().isVisible());
    EXPECT_EQ (box.getTimerInterval (CtrlSeqTarget::blinkTimer), 10);

    // The first callback comes after a short 10 ms, lights the indicator and sets the 350 ms blink
    // period; the second makes the colour fully transparent while the timer goes on.
    box.timerCallback (CtrlSeqTarget::blinkTimer);
    EXPECT_EQ (box.getTimerInterval (CtrlSeqTarget::blinkTimer), 350);
    EXPECT_EQ (box.getIndicatorDrawable().getFill().colour, juce::Colour (0xff006cfa).brighter (0.1f));
    box.timerCallback (CtrlSeqTarget::blinkTimer);
    EXPECT_EQ (box.getIndicatorDrawable().getFill().colour.getAlpha(), 0);

    for (const auto& other : { juce::var (3), juce::var ("-1") })
    {
        // Starts the blinking again for each case, so that the other value has something to stop.
        // The string "-1" is what a handle publishes when the mouse leaves it.
        box.valueChanged (hover = 2);
        hover = other;
        box.valueChanged (hover);
        EXPECT_FALSE (box.getIndicatorDrawable().isVisible());
        EXPECT_FALSE (box.isTimerRunning (CtrlSeqTarget::blinkTimer));
    }

    // With no track stored, the 0 in the tree must not be taken for hover value 0, which is track
    // 1.
    box.trackMenuResult (1000);
    hover = -1;
    box.valueChanged (hover = 0);
    EXPECT_FALSE (box.isTimerRunning (CtrlSeqTarget::blinkTimer));
}
