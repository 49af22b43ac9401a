/*
 * Checks the two kinds of drag handle, DdItem and DdItem2, and the shapes in QoDragShapes. Sizes
 * and the enabled state are set on real components, and the resulting paths, colours and drag
 * images are read back without a window. Hovering is simulated by calling the mouse handlers,
 * which publish a number through the enclosing editor's values, so those handles must be children
 * of a FakeEditor.
 */
#include "gui/base/DdComp.h"
#include "gui/base/QoDragShapes.h"
#include "gui/laf/QoCLAF_Base.h"

#include "gui/GuiFakes.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour handleIcon (0xffb0b0b0);
} // namespace

TEST (DdItem, DragPictureIsTwoPointTwoTimesTheHandleAndAtLeastTenPixels)
{
    DdItem item ("LFO1", handleIcon, juce::Colours::black);
    item.setSize (20, 20);
    // 20 x 2.2 = 44. For the 3 x 4 handle below, 6.6 and 8.8 are both raised to the minimum of 10.
    EXPECT_EQ (item.getDragImage().getBounds(), juce::Rectangle<int> (0, 0, 44, 44));
    EXPECT_EQ (item.dragColour, juce::Colour (0x99b0b0b0));

    item.setSize (3, 4);
    EXPECT_EQ (item.getDragImage().getBounds(), juce::Rectangle<int> (0, 0, 10, 10));

    DdItem2 track ("tsq7", 6);
    track.setSize (30, 30);
    // A track handle's picture keeps the handle's own size, but the minimum applies to each side
    // separately: 8 x 12 becomes 10 x 12.
    EXPECT_EQ (track.getDragImage().getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
    track.setSize (8, 12);
    EXPECT_EQ (track.getDragImage().getBounds(), juce::Rectangle<int> (0, 0, 10, 12));
}

TEST (DdItem, TheIconFitsInsideAOnePixelMarginAndVanishesWhileAParentIsDisabled)
{
    juce::Component parent;
    DdItem item ("LFO1", handleIcon, juce::Colours::black);
    parent.addAndMakeVisible (item);
    item.setSize (30, 20);

    // The height limits the icon: 20 less a pixel at the top and bottom leaves 18, centred at 30 /
    // 2 = 15.
    const auto icon = item.getIconDrawable().getPath().getBounds();
    EXPECT_NEAR (icon.getHeight(), 18.0f, 0.01f);
    EXPECT_NEAR (icon.getCentreX(), 15.0f, 0.01f);
    EXPECT_EQ (item.getIconDrawable().getFill().colour, handleIcon); // not hovered

    parent.setEnabled (false);
    // The path itself is emptied, not just hidden, so enabling has to build it again with the same
    // bounds.
    EXPECT_TRUE (item.getIconDrawable().getPath().isEmpty());
    parent.setEnabled (true);
    EXPECT_EQ (item.getIconDrawable().getPath().getBounds(), icon);

    // The hovered shade: each channel halfway to white.
    EXPECT_EQ (handleIcon.brighter (1.0f), juce::Colour (0xffd7d7d7));
}

TEST (DdItem2, ADisabledTrackHandleKeepsItsNumberInTheLowerRight)
{
    juce::SharedResourcePointer<QoCLAF_Base> laf;
    laf->installAsDefault();
    {
        // The inner scope destroys the handle and its parent before the default look and feel is
        // reset below.
        juce::Component parent;
        DdItem2 track ("tsq12", 11);
        parent.addAndMakeVisible (track);
        track.setSize (42, 42);

        const auto number = track.getNumberDrawable().getPath().getBounds();
        EXPECT_FALSE (number.isEmpty());
        // The margin leaves 42 - 2 = 40 pixels. The number may therefore start no further left
        // than 10.1 and no higher than 12.5, and be at most 22.4 tall.
        EXPECT_GE (number.getX(), 1.0f + 0.24f * 40.0f - 0.5f);
        EXPECT_GE (number.getY(), 1.0f + 0.3f * 40.0f - 0.5f);
        EXPECT_LE (number.getHeight(), 0.7f * 40.0f * 0.8f);
        EXPECT_EQ (track.getNumberDrawable().getFill().colour, juce::Colour (0xff494949).darker (0.1f));
        EXPECT_EQ (track.getIconDrawable().getFill().colour, juce::Colour (0xff1779fa));

        parent.setEnabled (false);
        EXPECT_TRUE (track.getIconDrawable().getPath().isEmpty());
        EXPECT_EQ (track.getNumberDrawable().getPath().getBounds(), number);
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (DragHandles, HoveringPublishesTheModulatorOrTrackThroughTheEditor)
{
    // Declared before the handles, so that it outlives them.
    qoguitest::FakeEditor editor;
    DdItem lfo ("LFO1", handleIcon, juce::Colours::black), unnamed ({}, handleIcon, juce::Colours::black);
    DdItem2 track ("tsq7", 6);
    for (auto* c : std::initializer_list<juce::Component*> { &lfo, &unnamed, &track })
        editor.addAndMakeVisible (c);

    lfo.mouseEnter (qoguitest::mouseEvent (lfo));
    // The type is checked as well as the value: entering publishes an int, leaving the string
    // "-1". A cast to int would hide the difference, since both forms convert to -1.
    EXPECT_TRUE (editor.modHover.getValue().isInt());
    EXPECT_EQ ((int) editor.modHover.getValue(), 0);
    lfo.mouseExit (qoguitest::mouseEvent (lfo));
    EXPECT_EQ (editor.modHover.getValue().toString(), "-1");
    EXPECT_TRUE (editor.modHover.getValue().isString());

    unnamed.mouseEnter (qoguitest::mouseEvent (unnamed));
    // A handle without a name has no modulator to point at, so entering it publishes -1.
    EXPECT_EQ ((int) editor.modHover.getValue(), -1);

    track.mouseEnter (qoguitest::mouseEvent (track));
    // The published number is the constructor's second argument, counted from 0: 6 for "tsq7".
    EXPECT_EQ ((int) editor.trackHover.getValue(), 6);
    track.mouseExit (qoguitest::mouseEvent (track));
    EXPECT_EQ (editor.trackHover.getValue().toString(), "-1");

    // The editor's values are the processor's: they outlive the window.
    EXPECT_EQ (editor.processor.trkAssignIndicator.toString(), "-1");
}

TEST (QoDragShapes, ShapesFillTheirDesignSquares)
{
    // The bounds are compared exactly, so a changed outline that shifts or rescales a shape fails
    // here. The hand's bounds start at x = 1, not 0.
    EXPECT_EQ (QoDragShapes::moveArrow().getBounds(), juce::Rectangle<float> (0, 0, 1180, 1180));
    EXPECT_EQ (QoDragShapes::crosshair().getBounds(), juce::Rectangle<float> (0, 0, 512, 512));
    EXPECT_EQ (QoDragShapes::hand().getBounds(), juce::Rectangle<float> (1, 0, 22, 24));

    // Arms and windows of the arrow; frame, ticks, dot and gaps of the crosshair.
    const auto arrow = QoDragShapes::moveArrow(), cross = QoDragShapes::crosshair();
    EXPECT_TRUE (arrow.contains (590, 590));
    EXPECT_TRUE (arrow.contains (590, 30));
    // A point on the diagonal, between the upper and the left arm.
    EXPECT_FALSE (arrow.contains (400, 400));
    EXPECT_TRUE (cross.contains (256, 256));
    EXPECT_TRUE (cross.contains (80, 300));
    EXPECT_TRUE (cross.contains (256, 10));
    EXPECT_TRUE (cross.contains (256, 150));
    EXPECT_FALSE (cross.contains (200, 200));
    // Down the line x = 256 the shape is filled at 10 and 150, empty at 170 and filled again at
    // the centre, 256, so the tick has to end between 150 and 170.
    EXPECT_FALSE (cross.contains (256, 170));
}
