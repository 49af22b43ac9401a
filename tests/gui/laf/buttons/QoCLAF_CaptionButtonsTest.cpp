/*
 * Paints text buttons through the caption and icon look-and-feels and checks which colours land
 * where. A helper builds each button with its four colours, and another draws the background and
 * then the text, taking hover from an argument and the pressed state from the button itself.
 * Captions and named properties choose the icon, so much of the checking is about exact spelling
 * and the fallback. The tests that draw captions as text use fixtures that install the embedded
 * fonts first. Disabled buttons are often painted with the hover flag set, to show that being
 * disabled wins.
 */
#include "gui/laf/buttons/QoCLAF_ArrowButton.h"
#include "gui/laf/buttons/QoCLAF_BackButton.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/laf/buttons/QoCLAF_MacroButton.h"
#include "gui/laf/buttons/QoCLAF_ModSelButton.h"
#include "gui/laf/buttons/QoCLAF_PauseButton.h"
#include "gui/laf/buttons/QoCLAF_PresetButton.h"
#include "gui/laf/buttons/QoCLAF_SyncButton.h"

#include "ButtonPaint.h"

using namespace qobuttontest;

namespace
{
const juce::Colour red (0xffff0000), green (0xff00ff00), blue (0xff0000ff), white (0xffffffff), grey (0xff808080);
// In order: off fill red, on fill blue, off text white, on text green. The four lie far apart, so
// the colour of a pixel tells which role painted it.
const ButtonColours vivid { red, blue, white, green };

// Each channel must be less than 60 away, so faint edge pixels drop out: white at three quarters
// over red has green 191, which is 64 short of 255. The bounds can therefore be slightly tighter
// than those from boundsNotOf, which counts any difference.
juce::Rectangle<int> inkOf (const juce::Image& image, juce::Colour c, juce::Rectangle<int> within)
{
    // Pixels that lean to the colour's hue more than to the background's.
    juce::Rectangle<int> result;
    for (int y = within.getY(); y < within.getBottom(); ++y)
        for (int x = within.getX(); x < within.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (std::abs (p.getRed() - c.getRed()) < 60 && std::abs (p.getGreen() - c.getGreen()) < 60 && std::abs (p.getBlue() - c.getBlue()) < 60)
                result = result.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : result.getUnion ({ x, y, 1, 1 });
        }
    return result;
}
} // namespace

TEST (QoCLAF_BackButton, ChevronFitsTheWidthMarginAndFollowsScale)
{
    QoCLAF_BackButton laf;
    auto b = makeButton ("rev", 40, 20, vivid);
    // Margin 4 on all sides: the 10.96 x 19.01 chevron is fitted to 12 high, about 6.9 wide, centred.
    const juce::Rectangle<int> inside (2, 2, 36, 16);
    // Centred on x 20, a width of 6.9 runs from 16.5 to 23.5 and touches columns 16 to 23, hence 8
    // pixels.
    const auto ink = boundsNotOf (paint (laf, *b), red, inside);
    EXPECT_EQ (ink, juce::Rectangle<int> (16, 4, 8, 12));

    // Half scale gives about 3.5 x 6 around the same centre: x 18.3 to 21.7 touches four columns,
    // and y runs from 7 to 13.
    b->getProperties().set ("scale", "0.5");
    EXPECT_EQ (boundsNotOf (paint (laf, *b), red, inside), juce::Rectangle<int> (18, 7, 4, 6));
    // A scale that is not a number leaves the box without an icon.
    b->getProperties().set ("scale", "none");
    EXPECT_TRUE (boundsNotOf (paint (laf, *b), red, inside).isEmpty());
}

TEST (QoCLAF_BackButton, HeldFillsTheBoxButKeepsTheOffIconColour)
{
    QoCLAF_BackButton laf;
    auto b = makeButton ("rev", 40, 20, vivid);
    // The paint helper reads the pressed state from the button, and a pressed button is also
    // painted as highlighted.
    b->setState (juce::Button::buttonDown);
    const auto image = paint (laf, *b);
    // Pixel 3 lies well left of the chevron, which starts at column 16, so it shows the fill
    // alone.
    EXPECT_EQ (image.getPixelAt (3, 10), blue);
    EXPECT_FALSE (inkOf (image, white, { 2, 2, 36, 16 }).isEmpty());
    EXPECT_TRUE (inkOf (image, green, { 2, 2, 36, 16 }).isEmpty());
}

TEST (QoCLAF_SyncButton, OutlineAlphaRisesOnHoverAndDisabledDropsFillAndIcon)
{
    QoCLAF_SyncButton laf;
    auto b = makeButton ("", 24, 24, vivid);
    b->getProperties().set ("outlinecolor", "00ffffff"); // its alpha is replaced
    b->setToggleState (true, juce::dontSendNotification);

    // The fill covers half of the top pixel row and the outline all of it: 0.5 + 0.6 x 0.5 = 0.8.
    EXPECT_EQ (paint (laf, *b).getPixelAt (12, 0).getAlpha(), 204);
    // On hover the outline is opaque: 0.5 + 1.0 x 0.5 = 1, or 255.
    EXPECT_EQ (paint (laf, *b, true).getPixelAt (12, 0).getAlpha(), 255);
    // A 24-pixel button: inset 2, metronome 20 high.
    EXPECT_EQ (inkOf (paint (laf, *b), green, { 1, 1, 22, 22 }).getHeight(), 20);

    b->setEnabled (false);
    const auto disabled = paint (laf, *b, true);
    // The button is still toggled on, yet it shows the off fill, and the whole inside is free of
    // the icon.
    EXPECT_EQ (disabled.getPixelAt (12, 12), red);
    EXPECT_EQ (boundsNotOf (disabled, red, { 2, 2, 20, 20 }), juce::Rectangle<int>());
    // Hover was asked for here as well, but the outline stays at its resting 0.8 x 255 = 204.
    EXPECT_EQ (disabled.getPixelAt (12, 0).getAlpha(), 204);
}

class LfoButtonTest : public InstalledFonts
{
protected:
    QoCLAF_LfoButton laf;
};

TEST_F (LfoButtonTest, InactiveCaptionGetsNoHoverRingAndNothingInside)
{
    auto b = makeButton ("----", 36, 22, vivid);
    b->setToggleState (true, juce::dontSendNotification);
    // For this caption the hover flag changes nothing. The "inv" caption below is the counterpart,
    // where both the hover ring and the inside do appear.
    EXPECT_TRUE (sameImage (paint (laf, *b), paint (laf, *b, true)));
    EXPECT_EQ (boundsNotOf (paint (laf, *b), blue, { 2, 2, 32, 18 }), juce::Rectangle<int>());

    b->setButtonText ("inv");
    EXPECT_FALSE (sameImage (paint (laf, *b), paint (laf, *b, true)));
    EXPECT_NE (boundsNotOf (paint (laf, *b), blue, { 2, 2, 32, 18 }), juce::Rectangle<int>());
}

TEST_F (LfoButtonTest, CaptionsAreExactKeys)
{
    // The temporary button lives until the whole return expression is done, so the reference
    // passed to paint stays valid while it draws.
    const auto image = [&] (const char* caption) { return paint (laf, *makeButton (caption, 36, 22, vivid)); };
    // A caption that differs only in its capital letter draws the same as a button without a
    // caption.
    EXPECT_TRUE (sameImage (image ("Duck"), image ("")));
    EXPECT_FALSE (sameImage (image ("duck"), image ("")));
    EXPECT_FALSE (sameImage (image ("Bi"), image ("")));

    // "SC" swaps its icon with the toggle state.
    auto sc = makeButton ("SC", 36, 22, { red, blue, white, white });
    const auto apart = paint (laf, *sc);
    sc->setToggleState (true, juce::dontSendNotification);
    // With the on fill made red as well, and both text colours white from the start, toggling
    // changes no colour. Any difference left is the icon itself.
    sc->setColour (juce::TextButton::buttonOnColourId, red);
    EXPECT_FALSE (sameImage (apart, paint (laf, *sc)));
}

TEST_F (LfoButtonTest, DisabledShowsOnlyTheOutline)
{
    auto b = makeButton ("Bi", 36, 22, vivid);
    b->setToggleState (true, juce::dontSendNotification);
    b->setEnabled (false);
    // Toggled on and hovered, the button would have reason to show the on fill, so its absence
    // below is due to the disabled state.
    const auto image = paint (laf, *b, true);
    EXPECT_FALSE (qoguitest::inkBounds (image.getClippedImage ({ 2, 2, 32, 18 }), 1).isEmpty()); // the "Bi" diagonal is outline
    EXPECT_TRUE (inkOf (image, white, { 2, 2, 32, 18 }).isEmpty());
    EXPECT_TRUE (inkOf (image, blue, { 0, 0, 36, 22 }).isEmpty());
}

class MacroButtonTest : public InstalledFonts
{
protected:
    QoCLAF_MacroButton laf;
};

TEST_F (MacroButtonTest, StateWordStandsAboveTheNumber)
{
    auto b = makeButton ("3", 60, 40, { red, blue, white, green });
    // Inner box (2.4, 4, 55.2, 32): the word in y 4..20, the number in y 20..36.
    const auto word = inkOf (paint (laf, *b), white, { 3, 5, 54, 15 });
    const auto number = inkOf (paint (laf, *b), white, { 3, 21, 54, 15 });
    // Stops the test here, since the centre of an empty rectangle would say nothing about the
    // layout.
    ASSERT_FALSE (word.isEmpty());
    ASSERT_FALSE (number.isEmpty());
    EXPECT_NEAR (word.getCentreX(), 30, 1);
    EXPECT_NEAR (number.getCentreX(), 30, 1);

    b->setToggleState (true, juce::dontSendNotification);
    const auto on = inkOf (paint (laf, *b), green, { 3, 5, 54, 15 });
    EXPECT_LT (on.getWidth(), word.getWidth()); // "ON" is narrower than "OFF"

    b->setEnabled (false);
    // The toggle is still on and hover is requested, yet the inside is plain off fill without word
    // or number.
    EXPECT_EQ (boundsNotOf (paint (laf, *b, true), red, { 6, 7, 48, 26 }), juce::Rectangle<int>());
}

class ModSelButtonTest : public InstalledFonts
{
protected:
    QoCLAF_ModSelButton laf;
};

TEST_F (ModSelButtonTest, DisabledEntryShowsItsBoxOnly)
{
    auto b = makeButton ("TAPE", 80, 24, vivid);
    EXPECT_FALSE (inkOf (paint (laf, *b), white, { 4, 4, 72, 16 }).isEmpty());
    // A held entry takes the on text colour without being toggled, unlike the back button, whose
    // icon keeps the off colour.
    b->setState (juce::Button::buttonDown);
    EXPECT_FALSE (inkOf (paint (laf, *b), green, { 4, 4, 72, 16 }).isEmpty());

    // The paint helper derives its pressed flag from this state, so it is reset before the
    // disabled look is checked.
    b->setState (juce::Button::buttonNormal);
    b->setEnabled (false);
    const auto image = paint (laf, *b, true);
    EXPECT_EQ (boundsNotOf (image, red, { 4, 4, 72, 16 }), juce::Rectangle<int>());
    EXPECT_TRUE (inkOf (image, blue, image.getBounds()).isEmpty());
}

TEST (QoCLAF_ArrowButton, OnlyTheExactLessThanIsALeftChevron)
{
    QoCLAF_ArrowButton laf;
    const auto image = [&] (const char* caption) { return paint (laf, *makeButton (caption, 30, 30, vivid)); };
    const auto left = image ("<"), right = image (">");

    // Needed for the loop below: if both chevrons looked the same, every caption would match.
    EXPECT_FALSE (sameImage (left, right));
    for (auto caption : { "", " <", "< ", "<<" })
        EXPECT_TRUE (sameImage (image (caption), right)) << caption;

    // Margin trunc(0.19 x 30) = 5: the chevron spans the 20-pixel height, its tip on the left.
    const auto ink = boundsNotOf (left, red, { 2, 2, 26, 26 });
    EXPECT_EQ (ink.getY(), 5);
    EXPECT_EQ (ink.getBottom(), 25);
    EXPECT_NEAR (boundsNotOf (left, red, { ink.getX(), 2, 1, 26 }).getCentreY(), 15, 1);
    // The column comes from the left chevron's bounds, so the right one has to reach the same last
    // column; with no ink there the centre would be 0 and the check would fail.
    EXPECT_NEAR (boundsNotOf (right, red, { ink.getRight() - 1, 2, 1, 26 }).getCentreY(), 15, 1);
}

TEST (QoCLAF_ArrowButton, BackgroundIsOpaqueBlackByDefault)
{
    QoCLAF_ArrowButton laf;
    auto b = makeButton (">", 30, 30, vivid);
    // The corner is black although the button's off colour is red, so the background comes from
    // the property or its default and not from the button colours. The property is hex text with
    // alpha first.
    EXPECT_EQ (paint (laf, *b).getPixelAt (0, 0), juce::Colours::black);
    b->getProperties().set ("bgcolor", "ff123456");
    EXPECT_EQ (paint (laf, *b).getPixelAt (0, 0), juce::Colour (0xff123456));
}

TEST (QoCLAF_PauseButton, DefaultIconIsPauseAndNamesAreExact)
{
    QoCLAF_PauseButton laf;
    auto b = makeButton ("", 40, 24, vivid);
    // Painted before the property exists. The pause icon is the fallback for a missing name only;
    // a name that is set but not recognised draws no icon, as the loop shows.
    const auto unnamed = paint (laf, *b);
    b->getProperties().set ("svgname", "pause");
    EXPECT_TRUE (sameImage (unnamed, paint (laf, *b)));
    EXPECT_FALSE (inkOf (unnamed, white, unnamed.getBounds()).isEmpty());

    for (auto name : { "Pause", "", "trig " })
    {
        b->getProperties().set ("svgname", name);
        // The whole image is compared, so without hover there is no frame either.
        EXPECT_EQ (boundsNotOf (paint (laf, *b), red), juce::Rectangle<int>()) << name;
    }

    b->getProperties().set ("svgname", "trig");
    b->setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (inkOf (paint (laf, *b), green, unnamed.getBounds()).isEmpty());
    b->setEnabled (false);
    // Disabled, neither the icon nor the hover frame is left, only the off fill.
    EXPECT_EQ (boundsNotOf (paint (laf, *b, true), red), juce::Rectangle<int>());
}

TEST (QoCLAF_PauseButton, HoverFrameIsGreyOnlyWhileEnabled)
{
    QoCLAF_PauseButton laf;
    auto b = makeButton ("", 40, 24, vivid);
    // An unknown name keeps the icon away, so the middle pixel shows the plain box and the top row
    // the frame.
    b->getProperties().set ("svgname", "none");
    const auto hovered = paint (laf, *b, true);
    EXPECT_EQ (hovered.getPixelAt (20, 0), grey);
    EXPECT_EQ (hovered.getPixelAt (20, 12), red);
}

class PresetButtonTest : public InstalledFonts
{
protected:
    QoCLAF_PresetButton laf;
};

TEST_F (PresetButtonTest, IconsSitInTheirBandsAndBottomDrawsNothing)
{
    // The top is a lower limit and the bottom an exact edge, one past the last row: 5 and 15 leave
    // a band 10 high in a 20-pixel button, 3 and 17 one of 14.
    struct Row { const char* caption; int top, bottom; };
    for (const auto& row : { Row { "<", 5, 15 }, Row { "Menu", 5, 15 }, Row { "Undo", 3, 17 }, Row { "Redo", 3, 17 } })
    {
        const auto ink = boundsNotOf (paint (laf, *makeButton (row.caption, 60, 20, vivid)), red, { 10, 1, 40, 18 });
        EXPECT_GE (ink.getY(), row.top) << row.caption; // placed by bounds that hold the arcs' control points
        EXPECT_EQ (ink.getBottom(), row.bottom) << row.caption;
        EXPECT_NEAR (ink.getCentreX(), 30, 1) << row.caption;
    }

    // This caption is a key of its own that leaves the box empty, whereas a caption that matches
    // no key is written out, as "menu" is below.
    EXPECT_TRUE (boundsNotOf (paint (laf, *makeButton ("Bottom", 60, 20, vivid)), red, { 10, 1, 40, 18 }).isEmpty());
    EXPECT_FALSE (boundsNotOf (paint (laf, *makeButton ("menu", 60, 20, vivid)), red, { 10, 1, 40, 18 }).isEmpty()); // as text
}

TEST_F (PresetButtonTest, ToggledCaptionTakesTheOnIconColourAndDisabledDarkensTheBox)
{
    auto b = makeButton ("Browser", 80, 20, vivid);
    b->setToggleState (true, juce::dontSendNotification);
    // The toggled caption has a fixed grey of its own and does not use the button's green on text
    // colour.
    EXPECT_FALSE (inkOf (paint (laf, *b), juce::Colour (0xff616263), { 2, 2, 76, 16 }).isEmpty());

    b->setEnabled (false);
    // The toggle is still on, so it is the on fill, blue, that gets darkened.
    EXPECT_EQ (paint (laf, *b).getPixelAt (3, 3), blue.darker (0.38f));
}
