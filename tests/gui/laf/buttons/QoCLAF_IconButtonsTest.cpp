/*
 * Paints single buttons off-screen through the icon look-and-feels and checks the pixels. Each
 * painting test builds a button in known colours, changes its properties, toggle, held or enabled
 * state, and renders it, where a further true argument stands for the mouse being over it. The
 * result is then probed at chosen pixels, or reduced to the bounds of whatever differs from the
 * expected fill. Geometry that the look-and-feels expose as static functions is checked directly,
 * without painting.
 */
#include "gui/laf/buttons/QoCLAF_AbButton.h"
#include "gui/laf/buttons/QoCLAF_CircleArrowButton.h"
#include "gui/laf/buttons/QoCLAF_CtrlPanelButton.h"
#include "gui/laf/buttons/QoCLAF_FiltRouteButton.h"
#include "gui/laf/buttons/QoCLAF_GridButtons.h"
#include "gui/laf/buttons/QoCLAF_PrePostButton.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"

#include "ButtonPaint.h"

using namespace qobuttontest;

namespace
{
const juce::Colour red (0xffff0000), green (0xff00ff00), blue (0xff0000ff), white (0xffffffff);
// The order is off fill, on fill, off icon and on icon. All four differ, so one probed pixel tells
// which role was painted: red or blue for the box, white or green for what is drawn on it.
const ButtonColours vivid { red, blue, white, green };
const juce::Colour transparent;
} // namespace

TEST (QoCLAF_SvgButton, NamesAreExactAndTheIconFollowsToggleAndEnabled)
{
    // This variant fills no background, so the ink bounds measure the icon alone.
    QoCLAF_SvgButtonNoBg laf;
    auto b = makeButton ("Power", 20, 20, vivid);
    b->getProperties().set ("svgname", "Power");
    EXPECT_TRUE (qoguitest::inkBounds (paint (laf, *b), 1).isEmpty());

    // "power" fills the 19.6 area's height, about 18.64 wide, centred.
    b->getProperties().set ("svgname", "power");
    // The 19.6 high icon runs from y 0.2 to 19.8. Rows 0 and 19 are therefore partly covered: they
    // count as ink at a threshold of 1, giving 20 rows, but fall short of 250, which leaves 18.
    EXPECT_EQ (qoguitest::inkBounds (paint (laf, *b), 1), juce::Rectangle<int> (0, 0, 20, 20));
    EXPECT_EQ (qoguitest::inkBounds (paint (laf, *b), 250).getHeight(), 18);

    b->setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 2), green); // the bar of the power sign
    // The toggle stays on here, so white shows that being disabled outranks it in the choice of
    // icon colour.
    b->setEnabled (false);
    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 2), white);
}

TEST (QoCLAF_SvgButton, BackgroundIgnoresTheToggleAndTheFrameShowsOnHover)
{
    QoCLAF_SvgButton laf;
    auto b = makeButton ("", 20, 20, vivid);
    b->setToggleState (true, juce::dontSendNotification);
    // The button is toggled on, yet no pixel differs from the off fill, and without an "svgname"
    // no icon is drawn either.
    EXPECT_EQ (boundsNotOf (paint (laf, *b), red), juce::Rectangle<int>());
    EXPECT_EQ (paint (laf, *b, true).getPixelAt (10, 0), juce::Colour (0xffaaaaaa));

    // Minimise: the downward triangle while toggled, whether enabled or not.
    b->getProperties().set ("svgname", "minimize");
    const auto down = paint (laf, *b);
    b->setEnabled (false);
    const auto downDisabled = paint (laf, *b);
    // Bounds are compared rather than images because only the shape must survive disabling. The
    // icon's colour may change with the state.
    EXPECT_EQ (boundsNotOf (down, red), boundsNotOf (downDisabled, red));
    EXPECT_GT (boundsNotOf (down, red).getWidth(), boundsNotOf (down, red).getHeight());
}

TEST (QoCLAF_CircleArrowButton, IconByNameColourByToggleOrHoldEnabledIgnored)
{
    // A missing name and a wrongly cased one both fall back to the circle arrow, unlike the plain
    // SVG button, which draws nothing for "Power".
    QoCLAF_CircleArrowButton laf;
    auto b = makeButton ("Show", 20, 20, vivid);
    // The circle arrow: outer radius 9.8 about (10, 10).
    EXPECT_EQ (qoguitest::inkBounds (paint (laf, *b), 128), juce::Rectangle<int> (0, 0, 20, 20));
    b->getProperties().set ("svgname", "Cate");
    EXPECT_EQ (qoguitest::inkBounds (paint (laf, *b), 128), juce::Rectangle<int> (0, 0, 20, 20));

    // "cate": 19.6 wide and 9.8 high, centred.
    b->getProperties().set ("svgname", "cate");
    // Centred in 20 pixels, the 9.8 high icon runs from y 5.1 to 14.9 and so touches rows 5 to 14,
    // ten in all.
    EXPECT_EQ (qoguitest::inkBounds (paint (laf, *b), 1), juce::Rectangle<int> (0, 5, 20, 10));

    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 7), white);
    b->setState (juce::Button::buttonDown);
    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 7), green);
    // With the toggle set before the button is disabled, the green below can come only from the
    // toggle, as the held state is gone by then.
    b->setToggleState (true, juce::dontSendNotification);
    b->setEnabled (false); // JUCE also lets go of the held state here
    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 7), green);
}

// The look-and-feel is a member, so it is constructed after the InstalledFonts base and destroyed
// before it. Each test gets a new one.
class CtrlPanelTest : public InstalledFonts
{
protected:
    QoCLAF_CtrlPanelButton laf;
};

TEST_F (CtrlPanelTest, DisabledAndInactiveButtonsShowTheBoxAlone)
{
    auto b = makeButton ("Trash", 24, 24, vivid);
    b->getProperties().set ("svg", "1");
    b->setToggleState (true, juce::dontSendNotification);
    const auto on = paint (laf, *b, true);
    EXPECT_EQ (on.getPixelAt (3, 12), blue);
    // The inner rectangle leaves out the two outermost pixels on each side, so the outline can't
    // be mistaken for an icon.
    EXPECT_NE (boundsNotOf (on, blue, { 2, 2, 20, 20 }), juce::Rectangle<int>());

    // The caption "----" marks a button as inactive. It keeps its on fill but loses its content
    // and its reaction to the mouse.
    b->setButtonText ("----");
    const auto inactive = paint (laf, *b, true);
    EXPECT_TRUE (sameImage (inactive, paint (laf, *b)));                        // no hover outline
    EXPECT_EQ (boundsNotOf (inactive, blue, { 2, 2, 20, 20 }), juce::Rectangle<int>()); // nothing inside

    b->setButtonText ("Trash");
    // Still toggled, yet the box is now red: disabling brings back the off fill, where the
    // inactive caption kept the on fill.
    b->setEnabled (false);
    const auto disabled = paint (laf, *b, true);
    EXPECT_EQ (boundsNotOf (disabled, red, { 2, 2, 20, 20 }), juce::Rectangle<int>());
    EXPECT_EQ (disabled.getPixelAt (12, 0), juce::Colour (0xff808080)); // default outline over the fill
}

TEST_F (CtrlPanelTest, IconModeFitsTheTrashAndTextModeDrawsTheWord)
{
    auto b = makeButton ("Trash", 24, 24, vivid);
    b->getProperties().set ("svg", 1.0);
    // Area (0, 2.88, 24, 18.24): the 14 x 18 can is scaled by 18.24 / 18 and centred at (12, 12).
    EXPECT_EQ (boundsNotOf (paint (laf, *b), red, { 3, 2, 18, 20 }), juce::Rectangle<int> (4, 2, 16, 20));

    b->getProperties().set ("svg", 2);
    const auto text = paint (laf, *b);
    EXPECT_NE (boundsNotOf (text, red, { 1, 1, 22, 22 }), juce::Rectangle<int>());
    b->setButtonText ("Save");
    // A different caption has to change the image, which proves that the word itself is drawn and
    // not a fixed picture.
    EXPECT_FALSE (sameImage (text, paint (laf, *b)));
}

class FiltRouteTest : public InstalledFonts
{
protected:
    QoCLAF_FiltRouteButton laf;
};

TEST_F (FiltRouteTest, ToggleLightsOneDiagramAndDimsTheOther)
{
    // Each channel is cut to 40 percent and truncated, with alpha kept: 0x54 is 84, 84 * 0.4 is
    // 33.6, and 33 is 0x21.
    EXPECT_EQ (QoCLAF_FiltRouteButton::dimmed (juce::Colour (0xff54c0f0)), juce::Colour (0xff214c60));
    EXPECT_EQ (QoCLAF_FiltRouteButton::dimmed (juce::Colour (0xfffff462)), juce::Colour (0xff666127));

    // 60 x 40: serial boxes (12.439, 8.515, 14.309, 6.858) and (33.252, ...); parallel F1 box
    // (21.328, 22.341, 17.344, 5.144) and F2 box below it at y 28.628.
    auto b = makeButton ("", 60, 40, vivid);
    const auto serial = paint (laf, *b);
    // The probes lie just inside each box's left edge. The first box starts at x 12.439, so column
    // 13 is the first one it covers fully.
    EXPECT_EQ (serial.getPixelAt (13, 10), juce::Colour (0xff54c0f0));
    EXPECT_EQ (serial.getPixelAt (34, 10), juce::Colour (0xfffff462));
    EXPECT_EQ (serial.getPixelAt (22, 23), juce::Colour (0xff214c60));
    EXPECT_EQ (serial.getPixelAt (22, 30), juce::Colour (0xff666127));

    b->setToggleState (true, juce::dontSendNotification);
    const auto parallel = paint (laf, *b);
    EXPECT_EQ (parallel.getPixelAt (13, 10), juce::Colour (0xff214c60));
    EXPECT_EQ (parallel.getPixelAt (22, 23), juce::Colour (0xff54c0f0));
    EXPECT_EQ (parallel.getPixelAt (22, 30), juce::Colour (0xfffff462));

    // The serial line at y 11.944 left of F1: lit light grey, dimmed dark grey.
    EXPECT_GT (serial.getPixelAt (10, 11).getGreen(), parallel.getPixelAt (10, 11).getGreen());
}

TEST_F (FiltRouteTest, DisabledShowsTheEmptyBox)
{
    auto b = makeButton ("", 60, 40, vivid);
    b->setEnabled (false);
    const auto image = paint (laf, *b, true);
    EXPECT_EQ (boundsNotOf (image, red, { 2, 2, 56, 36 }), juce::Rectangle<int>());
}

TEST (QoCLAF_PrePostButton, KnobSitsAtTheEndTheToggleChooses)
{
    const auto untoggled = QoCLAF_PrePostButton::knobArea (60, 20, false);
    const auto toggled = QoCLAF_PrePostButton::knobArea (60, 20, true);
    // The numbers fit a 1-pixel border plus 15 percent of the height left inside it: 1 + 0.15 * 18
    // = 3.7, which leaves 20 - 7.4 = 12.6 for the knob's height. The toggled knob ends at 42.44 +
    // 13.86 = 56.3, again 3.7 from the edge.
    EXPECT_NEAR (untoggled.getX(), 3.7f, 1e-4f);
    EXPECT_NEAR (untoggled.getY(), 3.7f, 1e-4f);
    EXPECT_NEAR (untoggled.getWidth(), 13.86f, 1e-4f);
    EXPECT_NEAR (untoggled.getHeight(), 12.6f, 1e-4f);
    EXPECT_NEAR (toggled.getX(), 42.44f, 1e-4f);
    EXPECT_EQ (toggled.withX (0.0f), untoggled.withX (0.0f));

    // Narrow: the knob is as wide as its reduced half; tall: the inset stops at 8.
    EXPECT_NEAR (QoCLAF_PrePostButton::knobArea (30, 40, false).getWidth(), 2.6f, 1e-5f);
    EXPECT_FLOAT_EQ (QoCLAF_PrePostButton::knobArea (200, 100, false).getY(), 9.0f);
}

TEST (QoCLAF_PrePostButton, DisabledShowsTheBoxAloneAndHoverBrightensTheOutline)
{
    juce::SharedResourcePointer<QoCLAF_Base> base;
    base->installAsDefault();
    QoCLAF_PrePostButton laf;
    auto b = makeButton ("ignored", 60, 20, vivid);
    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 10), blue); // knob in the on colour
    // This is the sum of an alpha blend in whole numbers: 0x99 * 0x99 / 0xff gives 91 for the
    // outline, and the red fill shows through with 0x66, or 102, so the pixel reads 193.
    EXPECT_EQ (paint (laf, *b, true).getPixelAt (30, 1).getRed(), 0x99 * 0x99 / 0xff + 0xff * 0x66 / 0xff);

    b->setEnabled (false);
    EXPECT_EQ (boundsNotOf (paint (laf, *b, true), red, { 4, 4, 52, 12 }), juce::Rectangle<int>());
    // The default must be cleared while base is still in scope, since the shared object may be
    // destroyed along with its last pointer.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (QoCLAF_GridButton, DotInsetAndHeldDot)
{
    // The inset grows with the size but is held between 1 and 10, as the last two cases show.
    EXPECT_FLOAT_EQ (QoCLAF_GridButton::dotInset (20), 1.8f);
    EXPECT_FLOAT_EQ (QoCLAF_GridButton::dotInset (200), 10.0f);
    EXPECT_FLOAT_EQ (QoCLAF_GridButton::dotInset (5), 1.0f);

    QoCLAF_GridButton laf;
    auto b = makeButton ("", 20, 20, vivid);
    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 10), white);
    EXPECT_EQ (paint (laf, *b).getPixelAt (0, 0), red);
    b->setState (juce::Button::buttonDown);
    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 10), green);
    b->setEnabled (false);
    EXPECT_EQ (paint (laf, *b).getPixelAt (10, 10), white);
    // Being disabled also switches off the hover effect, so both renderings must match exactly.
    EXPECT_TRUE (sameImage (paint (laf, *b), paint (laf, *b, true)));
}

TEST (QoCLAF_GridButtons, DisabledClearAndDicePaintNothing)
{
    QoCLAF_ClearButton clear;
    QoCLAF_DiceButton dice;
    auto b = makeButton ("caption", 30, 24, vivid);
    // Painting the enabled buttons first shows that there is ink to lose, so the empty results
    // below really come from disabling.
    EXPECT_FALSE (qoguitest::inkBounds (paint (clear, *b, true), 1).isEmpty());
    EXPECT_FALSE (qoguitest::inkBounds (paint (dice, *b, true), 1).isEmpty());

    b->setEnabled (false);
    EXPECT_TRUE (qoguitest::inkBounds (paint (clear, *b, true), 1).isEmpty());
    EXPECT_TRUE (qoguitest::inkBounds (paint (dice, *b, true), 1).isEmpty());
}

TEST (QoCLAF_GridButtons, DiceDarkensOnHoverAndLightsWhileToggled)
{
    QoCLAF_DiceButton laf;
    auto b = makeButton ("", 24, 24, vivid);
    // The die's square at (3, 3) to (21, 21) of 24 x 24, fitted into (0, 2.88, 24, 18.24).
    const juce::Point<int> solid (5, 12);
    EXPECT_EQ (paint (laf, *b).getPixelAt (solid.x, solid.y), white);
    EXPECT_EQ (paint (laf, *b, true).getPixelAt (solid.x, solid.y), white.darker (0.2f));
    b->setToggleState (true, juce::dontSendNotification);
    // The mouse is still over the button, but the on colour appears undarkened: the hover shade
    // applies to the untoggled die only.
    EXPECT_EQ (paint (laf, *b, true).getPixelAt (solid.x, solid.y), green);
}

TEST (QoCLAF_LockButton, BackgroundFollowsBgcolorAndDisabledPadlockTakesTheOffColour)
{
    QoCLAF_LockButton laf;
    auto b = makeButton ("", 30, 30, vivid);
    EXPECT_EQ (paint (laf, *b).getPixelAt (0, 0), juce::Colour (0xff202020));
    // The property holds an ARGB hex string and is read while painting, so the next paint already
    // shows the new background.
    b->getProperties().set ("bgcolor", "ff4e4e4e");
    EXPECT_EQ (paint (laf, *b).getPixelAt (0, 0), juce::Colour (0xff4e4e4e));

    b->setToggleState (true, juce::dontSendNotification);
    b->setEnabled (false);
    const auto image = paint (laf, *b);
    EXPECT_EQ (image.getPixelAt (3, 15), blue); // the plate still shows the on colour
    EXPECT_NE (boundsNotOf (image, blue, { 4, 4, 22, 22 }), juce::Rectangle<int>());
    EXPECT_EQ (boundsNotOf (image, blue, { 4, 4, 22, 22 }), boundsNotOf (paint (laf, *b), blue, { 4, 4, 22, 22 }));
}

class PairButtonTest : public InstalledFonts
{
protected:
    QoCLAF_AbButton ab;
    QoCLAF_PosOrNegButton polarity;
};

TEST_F (PairButtonTest, SelectedBoxFollowsToggleOrHold)
{
    auto b = makeButton ("", 40, 20, vivid);
    // A/B at 40 x 20: top box (0.5, 0.5, 39, 9.5), bottom box (0.5, 10, 39, 9.5).
    EXPECT_EQ (paint (ab, *b).getPixelAt (3, 4), juce::Colour (0xffd0d0d0));
    EXPECT_EQ (paint (ab, *b).getPixelAt (3, 15), red);
    // Holding the button moves the highlight just as a toggle would, so the two boxes swap colours
    // while the toggle state stays off.
    b->setState (juce::Button::buttonDown);
    EXPECT_EQ (paint (ab, *b).getPixelAt (3, 4), red);
    EXPECT_EQ (paint (ab, *b).getPixelAt (3, 15), juce::Colour (0xffd0d0d0));

    // Polarity: left box (0.5, 0.5, 19.5, 19) filled with the on colour while active.
    EXPECT_EQ (paint (polarity, *b).getPixelAt (3, 3), green);
    EXPECT_EQ (paint (polarity, *b).getPixelAt (36, 3), white);
    // Releasing the button swaps the boxes back, since nothing was toggled.
    b->setState (juce::Button::buttonNormal);
    EXPECT_EQ (paint (polarity, *b).getPixelAt (3, 3), white);
    EXPECT_EQ (paint (polarity, *b).getPixelAt (36, 3), green);
}

TEST_F (PairButtonTest, DisabledShowsOnlyTheFrameAndMiddleLine)
{
    auto b = makeButton ("", 40, 20, vivid);
    b->setToggleState (true, juce::dontSendNotification);
    b->setEnabled (false);
    // The casts give both elements the same pointer type, which the braced list needs for its type
    // to be deduced.
    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &ab, (juce::LookAndFeel*) &polarity })
    {
        const auto image = paint (*laf, *b, true);
        // The two rectangles cover x 2 to 18 and x 22 to 38, which leaves out the frame and the
        // middle line between them.
        EXPECT_EQ (boundsNotOf (image, red, { 2, 2, 16, 16 }), juce::Rectangle<int>());
        EXPECT_EQ (boundsNotOf (image, red, { 22, 2, 16, 16 }), juce::Rectangle<int>());
        EXPECT_NE (image.getPixelAt (20, 10), red); // the middle line at x 20
    }
}
