/*
 * Checks the drawing helpers shared by the text buttons, then the look-and-feels for direction,
 * filter, shape and rotation buttons. The helpers are tested on plain rectangles and paths. The
 * look-and-feels are tested by painting a button off-screen and comparing pixels, ink bounds or
 * whole images. Captions matter here beyond their text, because several look-and-feels use them to
 * pick the icon. Where two icons should mirror each other, one rendering is flipped and compared
 * with the other within a small tolerance.
 */
#include "gui/laf/buttons/QoButtonDrawing.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/laf/buttons/QoCLAF_FilterModeButton.h"
#include "gui/laf/buttons/QoCLAF_RotDirButton.h"
#include "gui/laf/buttons/QoCLAF_ShapeButton.h"

#include "ButtonPaint.h"

using namespace qobuttontest;

namespace
{
const juce::Colour red (0xffff0000), green (0xff00ff00), blue (0xff0000ff), white (0xffffffff);
} // namespace

TEST (QoButtonDrawing, TextInsetIsTheTruncatedEightPercentOfTheHeight)
{
    juce::Component c;
    struct Row { int height, inset; };
    // The heights sit on both sides of each step: 12 * 0.08 = 0.96 truncates to 0 and 13 * 0.08 =
    // 1.04 to 1, while 24 gives 1.92, still 1, and 25 reaches 2.
    for (const auto row : { Row { 12, 0 }, Row { 13, 1 }, Row { 20, 1 }, Row { 24, 1 }, Row { 25, 2 } })
    {
        c.setSize (60, row.height);
        EXPECT_EQ (QoButtonDrawing::truncatedInset (c, 0.08f), juce::Rectangle<float> ((float) row.inset, (float) row.inset, 60.0f - 2.0f * (float) row.inset,
                                                                                         (float) (row.height - 2 * row.inset)))
            << row.height;
    }
}

TEST (QoButtonDrawing, ConnectedEdgesSquareTheirTwoCorners)
{
    // A big corner on a 40 x 20 box: a rounded corner leaves its corner pixel nearly empty. (JUCE
    // covers the last column of a path ending on the image's edge to 253 of 255.)
    struct Row { int flags; bool topLeft, topRight, bottomLeft, bottomRight; };
    // The flags add up: left and right together square all four corners, while no flag leaves all
    // four round.
    const Row rows[] = {
        { 0, false, false, false, false },
        { juce::Button::ConnectedOnLeft, true, false, true, false },
        { juce::Button::ConnectedOnRight, false, true, false, true },
        { juce::Button::ConnectedOnTop, true, true, false, false },
        { juce::Button::ConnectedOnBottom, false, false, true, true },
        { juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, true, true, true, true },
    };

    for (const auto& row : rows)
    {
        const auto image = qoguitest::render (40, 20, [&] (juce::Graphics& g)
        {
            g.setColour (white);
            g.fillPath (QoButtonDrawing::connectedBox ({ 0.0f, 0.0f, 40.0f, 20.0f }, 8.0f, row.flags));
        });
        // The limit of 250 lies just below the 253 of a square corner in the last column and far
        // above the alpha of a rounded one.
        const auto square = [&image] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 250; };
        EXPECT_EQ (square (0, 0), row.topLeft) << row.flags;
        EXPECT_EQ (square (39, 0), row.topRight) << row.flags;
        EXPECT_EQ (square (0, 19), row.bottomLeft) << row.flags;
        EXPECT_EQ (square (39, 19), row.bottomRight) << row.flags;
    }
}

TEST (QoButtonDrawing, FittingKeepsProportionsCentresAndLeavesEmptyAreasAlone)
{
    juce::Path icon;
    icon.addRectangle (10.0f, 10.0f, 20.0f, 10.0f);
    // The 20 x 10 icon could grow 5 times in width and 10 times in height. The smaller factor wins
    // and gives 100 x 50, and the 50 spare pixels are split into 25 above and 25 below.
    EXPECT_EQ (QoButtonDrawing::fitted (icon, { 0.0f, 0.0f, 100.0f, 100.0f }).getBounds(), juce::Rectangle<float> (0.0f, 25.0f, 100.0f, 50.0f));
    // An area without width can't hold an icon at any scale, so the path comes back with its own
    // position and size.
    EXPECT_EQ (QoButtonDrawing::fitted (icon, { 5.0f, 5.0f, 0.0f, 30.0f }).getBounds(), icon.getBounds());
}

// Holds two related look-and-feels that treat the "outlinecolor" property differently: one draws
// the outline, the other ignores it. The members are destroyed before the InstalledFonts base.
class DirButtonTest : public InstalledFonts
{
protected:
    // Fills are red when off and blue when on, and captions are white in both states. The outline
    // is green, so each part of an edge pixel's colour can be traced to its source.
    std::unique_ptr<juce::TextButton> button (const juce::String& text = "Mode", int w = 60, int h = 20)
    {
        auto b = makeButton (text, w, h, { red, blue, white, white });
        b->getProperties().set ("outlinecolor", "ff00ff00");
        return b;
    }
    QoCLAF_DirButton dir;
    QoCLAF_FiltTypeButton type;
};

TEST_F (DirButtonTest, FillOutlineAndRingFollowTheState)
{
    auto b = button ("");
    const auto plain = paint (dir, *b);
    EXPECT_EQ (plain.getPixelAt (30, 10), red);
    // Edge pixels blend the outline with the fill, so these checks use limits instead of exact
    // colours.
    EXPECT_GT (plain.getPixelAt (30, 0).getGreen(), 150); // the 0.8 outline over the box edge
    EXPECT_LT (plain.getPixelAt (30, 0).getBlue(), 50);

    const auto hovered = paint (dir, *b, true);
    EXPECT_GT (hovered.getPixelAt (30, 0).getBlue(), 150); // the ring in the brightened on colour
    // Brightening pure blue raises red and green equally. Any red fill or green outline showing
    // through the ring would make the two channels differ.
    EXPECT_EQ (hovered.getPixelAt (30, 0).getRed(), hovered.getPixelAt (30, 0).getGreen());

    b->setState (juce::Button::buttonDown); // held counts as on
    EXPECT_EQ (paint (dir, *b).getPixelAt (30, 10), blue);

    // The filter-type buttons never outline, though "outlinecolor" is set.
    b->setState (juce::Button::buttonNormal);
    EXPECT_EQ (paint (type, *b).getPixelAt (30, 0).getGreen(), 0);
    // The box's own red edge must still be there, so the missing green above isn't simply an empty
    // pixel.
    EXPECT_GT (paint (type, *b).getPixelAt (30, 0).getRed(), 100);
}

TEST_F (DirButtonTest, DisabledShowsTheOffFillAndOutlineButNoCaption)
{
    auto b = button();
    b->setToggleState (true, juce::dontSendNotification);
    b->setEnabled (false);

    // The mouse is over the button in this rendering, so the checks also show that a disabled
    // button gets no hover ring.
    const auto image = paint (dir, *b, true);
    EXPECT_EQ (boundsNotOf (image, red, { 3, 3, 54, 14 }), juce::Rectangle<int>()); // no caption, no on fill
    EXPECT_GT (image.getPixelAt (30, 0).getGreen(), 150);                            // outline, no ring
    EXPECT_LT (image.getPixelAt (30, 0).getBlue(), 50);

    // Once enabled again, the same rectangle contains the caption, which shows that it was
    // disabling that hid it.
    b->setEnabled (true);
    EXPECT_NE (boundsNotOf (paint (dir, *b), blue, { 3, 3, 54, 14 }), juce::Rectangle<int>());
}

TEST_F (DirButtonTest, CaptionIsCentredAndScalesWithTheInnerHeight)
{
    // The inset is 40 * 0.08 = 3.2, truncated to 3. The letters HH have flat tops and bottoms, so
    // the height of their ink follows the font height closely.
    auto b = button ("HH", 80, 40); // inset 3, inner height 34
    b->getProperties().set ("fontsize", 0.5);
    const juce::Rectangle<int> inside (3, 3, 74, 34);
    const auto half = boundsNotOf (paint (type, *b), red, inside);
    b->getProperties().set ("fontsize", 1.0);
    const auto full = boundsNotOf (paint (type, *b), red, inside);

    EXPECT_NEAR (half.getCentreX(), 40, 1);
    EXPECT_NEAR (half.getCentreY(), 20, 1);
    // Doubling the fraction should double the ink height. The tolerance covers the rounding of
    // both heights to whole pixels.
    EXPECT_NEAR ((float) full.getHeight() / (float) half.getHeight(), 2.0f, 0.15f);
}

TEST (QoCLAF_FilterModeButton, LineThicknessFollowsTheHeightWithinOneToFour)
{
    EXPECT_FLOAT_EQ (QoCLAF_FilterModeButton::lineThicknessFor (1), 1.0f);
    // The values fit 8 percent of the height less one: 0.08 * 13 = 1.04 and 0.08 * 25 = 2. At 60
    // the result would be 4.72, which is cut to 4, and at 1 it would be 0, which is raised to 1.
    EXPECT_FLOAT_EQ (QoCLAF_FilterModeButton::lineThicknessFor (14), 1.04f);
    EXPECT_FLOAT_EQ (QoCLAF_FilterModeButton::lineThicknessFor (26), 2.0f);
    EXPECT_FLOAT_EQ (QoCLAF_FilterModeButton::lineThicknessFor (60), 4.0f);
}

TEST (QoCLAF_FilterModeButton, HighPassAndHighShelfAreExactMirrorsOfTheirLowCounterparts)
{
    QoCLAF_FilterModeButton laf;
    for (const auto& [low, high] : { std::pair ("LP", "HP"), std::pair ("LO", "HI") })
    {
        auto lo = makeButton (low, 50, 26), hi = makeButton (high, 50, 26);
        // A difference of 2 per channel is allowed because a flipped curve needn't be antialiased
        // to exactly the same values.
        EXPECT_LE (maxDifference (mirrored (paint (laf, *lo)), paint (laf, *hi)), 2) << low;
        // Without this check, two blank or symmetrical drawings would pass as mirrors.
        EXPECT_FALSE (sameImage (paint (laf, *lo), paint (laf, *hi))) << low;
    }
}

TEST (QoCLAF_FilterModeButton, DisabledOrUnknownCaptionsDrawNoCurve)
{
    QoCLAF_FilterModeButton laf;
    const juce::Colour off (0xff1f1f1f);

    // Captions are matched exactly, so "lp" is as unknown as "Notch". The whole image must have
    // the off colour, which rules out an outline too.
    for (auto caption : { "lp", "Notch", "" })
        EXPECT_EQ (boundsNotOf (paint (laf, *makeButton (caption, 40, 26, { off, blue, white, white })), off), juce::Rectangle<int>()) << caption;

    auto b = makeButton ("BELL", 40, 26, { off, blue, white, white });
    b->setToggleState (true, juce::dontSendNotification);
    EXPECT_NE (boundsNotOf (paint (laf, *b), off), juce::Rectangle<int>());
    b->setEnabled (false);
    // Although toggled and under the mouse, the disabled button shows nothing but the off fill.
    EXPECT_EQ (boundsNotOf (paint (laf, *b, true), off), juce::Rectangle<int>());
}

TEST (QoCLAF_ShapeButton, CaptionNumberPicksShapeAndInset)
{
    QoCLAF_ShapeButton laf;
    const auto image = [&] (const char* caption) { return paint (laf, *makeButton (caption, 60, 20)); };

    // Numbers above 6 draw the same shape as 6, and a caption that isn't a number counts as 0.
    EXPECT_TRUE (sameImage (image ("9"), image ("6")));
    EXPECT_TRUE (sameImage (image ("abc"), image ("0")));
    EXPECT_FALSE (sameImage (image ("4"), image ("1")));

    // The flat bar spans its area's width, from x 7 for "0" and from x 3 for a negative number; its
    // 1-pixel stroke reaches half a pixel further.
    const auto barStart = [] (const juce::Image& im) { return qoguitest::inkBounds (im.getClippedImage ({ 1, 3, 58, 14 }), 1).getX() + 1; };
    EXPECT_EQ (barStart (image ("0")), 6);
    EXPECT_EQ (barStart (image ("-3")), 2);
    EXPECT_EQ (QoCLAF_ShapeButton::iconArea (60, 20, -3), juce::Rectangle<float> (3.0f, 3.0f, 54.0f, 14.0f));
}

TEST (QoCLAF_ShapeButton, StrokeWidthIsSevenPercentOfTheAreaWithinOneToTen)
{
    EXPECT_FLOAT_EQ (QoCLAF_ShapeButton::strokeWidthFor (QoCLAF_ShapeButton::iconArea (40, 20, 1)), 1.0f);
    // The result of 4.9 is 7 percent of 70. The cases around it hit the lower limit of 1 and the
    // upper limit of 10.
    EXPECT_NEAR (QoCLAF_ShapeButton::strokeWidthFor (QoCLAF_ShapeButton::iconArea (200, 100, 1)), 4.9f, 1.0e-5f);
    EXPECT_FLOAT_EQ (QoCLAF_ShapeButton::strokeWidthFor (QoCLAF_ShapeButton::iconArea (400, 205, 1)), 10.0f);
}

TEST (QoCLAF_ShapeButton, DefaultOutlineIsOpaqueBlackAndTinyButtonsKeepTheIcon)
{
    QoCLAF_ShapeButton laf;
    auto b = makeButton ("4", 40, 20);
    EXPECT_EQ (paint (laf, *b).getPixelAt (20, 0).getAlpha(), 255);
    EXPECT_EQ (paint (laf, *b).getPixelAt (20, 0).getRed(), 0);

    b = makeButton ("1", 1, 100); // no box, yet the icon pass draws the fall unfitted from (0, 0)
    EXPECT_NE (qoguitest::inkBounds (paint (laf, *b), 1), juce::Rectangle<int>());
}

TEST (QoCLAF_RotDirButton, CaptionOneIsTheMirrorOfCaptionTwo)
{
    QoCLAF_RotDirButton laf;
    auto one = makeButton ("1", 30, 24), two = makeButton ("2", 30, 24);
    // Different captions must give mirrored images, and the next check makes sure that the icon
    // isn't symmetrical or missing.
    EXPECT_LE (maxDifference (mirrored (paint (laf, *one)), paint (laf, *two)), 2);
    EXPECT_FALSE (sameImage (paint (laf, *one), paint (laf, *two)));

    // Icon ink only: no caption beyond "1" and "2".
    EXPECT_TRUE (sameImage (paint (laf, *makeButton ("3", 30, 24)), paint (laf, *makeButton ("", 30, 24))));
}

TEST (QoCLAF_RotDirButton, DisabledShowsOnlyAFaintOutline)
{
    QoCLAF_RotDirButton laf;
    auto b = makeButton ("2", 30, 24, { red, white, green, green });
    b->setToggleState (true, juce::dontSendNotification);
    b->setEnabled (false);
    const auto image = paint (laf, *b, true);

    EXPECT_EQ (qoguitest::inkBounds (image, 1), image.getBounds());
    // No pixel reaches an alpha of 77, so the outline has at most about 30 percent opacity, though
    // it runs round the whole image.
    EXPECT_EQ (qoguitest::inkBounds (image, 77), juce::Rectangle<int>());
    EXPECT_EQ (qoguitest::inkBounds (image.getClippedImage ({ 2, 2, 26, 20 }), 1), juce::Rectangle<int>());
    // Pixels are read back with the alpha divided out, so even a faint white gives full green. The
    // red off colour would give none.
    EXPECT_EQ (image.getPixelAt (15, 0).getGreen(), 255); // in the on colour
}

TEST (QoCLAF_RotDirButton, ConnectedEdgesRoundTheOuterSideOnly)
{
    QoCLAF_RotDirButton laf;
    auto one = makeButton ("", 30, 24, { red, white, green, green });
    one->setToggleState (true, juce::dontSendNotification);
    one->setConnectedEdges (juce::Button::ConnectedOnRight);
    const auto image = paint (laf, *one);
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255);  // rounded left
    // A quarter of 255 is 63.75, hence the limit of 63.
    EXPECT_GE (image.getPixelAt (29, 0).getAlpha(), 63);  // square right: a quarter-covered pixel
}

TEST_F (DirButtonTest, CaptionDefaultsToSixtyFivePercentAndButtonsPaintThroughTheLookAndFeel)
{
    auto b = button ("Mode", 80, 30);
    const auto unset = paint (dir, *b);
    // Setting the default explicitly must change nothing, so leaving the property out equals 0.65.
    b->getProperties().set ("fontsize", 0.65);
    EXPECT_TRUE (sameImage (unset, paint (dir, *b)));

    // A TextButton given the look-and-feel paints exactly this: background, then caption.
    b->setLookAndFeel (&dir);
    // The snapshot is converted because it may come in another pixel format than the image it is
    // compared with.
    EXPECT_TRUE (sameImage (b->createComponentSnapshot (b->getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB), unset));
    // A component must not keep pointing to a look-and-feel that is about to be destroyed.
    b->setLookAndFeel (nullptr);
}
