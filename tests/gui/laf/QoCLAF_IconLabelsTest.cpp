/*
 * Renders labels through four look-and-feels, two that turn text on its side and two that draw
 * icons, and checks the resulting pixels. labelImage builds a fresh label for each picture,
 * applies common defaults, lets a callback change them and returns a snapshot. The assertions read
 * ink bounds, single pixels or the highest alpha, or compare two snapshots. The look-and-feels are
 * shared objects, so the tests vary the label and leave them alone.
 */
#include "gui/laf/QoCLAF_IconLabels.h"

#include "TextLafTestSupport.h"

namespace
{
using qotextlaf::maxAlpha;
using qotextlaf::sameImage;
using Label = qotextlaf::Styled<juce::Label>;

class IconLabels : public qotextlaf::EmbeddedFonts
{
protected:
    juce::SharedResourcePointer<QoCLAF_VerticalLabel> vertical;
    juce::SharedResourcePointer<QoCLAF_VerticalLabelNoBg> verticalNoBg;
    juce::SharedResourcePointer<QoCLAF_SvgLabel> svg;
    juce::SharedResourcePointer<QoCLAF_InfoSvgLabel> info;
};

juce::Image labelImage (juce::LookAndFeel& laf, const juce::String& text, int w, int h,
                        std::function<void (juce::Label&)> setUp = {})
{
    Label label (laf, juce::String(), text);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    label.setSize (w, h);
    // Runs after the defaults, so a callback can override the colour, justification or size set
    // above.
    if (setUp)
        setUp (label);
    return qotextlaf::snapshot (label);
}
} // namespace

TEST_F (IconLabels, VerticalTextReadsUpwardsFromTheLowestFirstCharacter)
{
    const auto image = labelImage (*vertical, "TILT EQ", 30, 200);
    const auto ink = qoguitest::inkBounds (image);
    EXPECT_GT (ink.getHeight(), 2 * ink.getWidth());
    EXPECT_NEAR (ink.getCentreY(), 100, 2);

    // Left-justified text starts at the lower end of the ten-width layout line (y 100 + 150).
    const auto start = qoguitest::inkBounds (labelImage (*vertical, "T", 30, 400, [] (juce::Label& l)
                                                         { l.setJustificationType (juce::Justification::centredLeft); }));
    // The line is 10 x 30 = 300 long and centred on y 200, so half of it, 150, reaches down to
    // 350.
    EXPECT_NEAR (start.getBottom(), 350, 2);

    // An "L" turned: its stem lies along the bottom with its top at the left, its foot rises on
    // the right.
    const auto letter = labelImage (*vertical, "L", 30, 100);
    const auto l = qoguitest::inkBounds (letter);
    // getRight() is exclusive, so - 2 samples one pixel inside the ink, clear of the blended edge.
    EXPECT_GT (letter.getPixelAt (l.getRight() - 2, l.getY() + 1).getAlpha(), 128);   // end of the foot
    // A clockwise turn would lay the stem along this top edge and fill the corner.
    EXPECT_EQ (letter.getPixelAt (l.getX() + 1, l.getY() + 1).getAlpha(), 0);
    EXPECT_GT (letter.getPixelAt (l.getX() + 1, l.getBottom() - 2).getAlpha(), 128);   // top of the stem
}

TEST_F (IconLabels, VerticalDefaultsAreSemiBoldAtSixTenthsOfTheWidth)
{
    const auto plain = labelImage (*vertical, "RACK", 30, 200);
    EXPECT_TRUE (sameImage (plain, labelImage (*verticalNoBg, "RACK", 30, 200)));
    EXPECT_TRUE (sameImage (plain, labelImage (*vertical, "RACK", 30, 200, [] (juce::Label& l)
    {
        l.getProperties().set ("fontface", "SemiBold");
        l.getProperties().set ("fontsize", "0.6");
    })));
    // Without this case the comparison above would also pass if the properties were ignored.
    EXPECT_FALSE (sameImage (plain, labelImage (*vertical, "RACK", 30, 200, [] (juce::Label& l)
                                                { l.getProperties().set ("fontface", "Medium"); })));

    // The glyph height follows the width, not the height.
    const auto wide = qoguitest::inkBounds (labelImage (*vertical, "H", 40, 200));
    const auto narrow = qoguitest::inkBounds (labelImage (*vertical, "H", 20, 200));
    // The turned glyph's height lies across the label: 0.6 x 40 = 24 against 0.6 x 20 = 12, hence
    // the factor of 2 at equal label heights.
    EXPECT_NEAR (wide.getWidth(), 2 * narrow.getWidth(), 1);

    // Alpha replaced: 0x61 while disabled, 0xff while enabled, whatever the colour's own alpha.
    auto translucent = [] (juce::Label& l) { l.setColour (juce::Label::textColourId, juce::Colour (0x40ffffff)); };
    EXPECT_EQ (maxAlpha (labelImage (*vertical, "H", 30, 100, translucent)), 0xff);
    EXPECT_EQ (maxAlpha (labelImage (*vertical, "H", 30, 100, [&] (juce::Label& l) { translucent (l); l.setEnabled (false); })), 0x61);
    EXPECT_EQ (maxAlpha (labelImage (*vertical, "", 30, 100)), 0);
}

TEST_F (IconLabels, IconLabelMatchesItsTextsExactlyAndDrawsNothingWhileDisabled)
{
    // A triangle twice as wide as tall, sized by the height: margin 2 in a 100 x 20 label.
    const auto down = labelImage (*svg, "Down", 100, 20);
    // 20 - 2 x 2 = 16 high, 2 x 16 = 32 wide, and (100 - 32) / 2 = 34 from the left.
    EXPECT_EQ (qoguitest::inkBounds (down, 1), juce::Rectangle<int> (34, 2, 32, 16));
    EXPECT_EQ (down.getPixelAt (36, 3).getAlpha(), 0xff);   // flat side on top
    EXPECT_EQ (down.getPixelAt (36, 16).getAlpha(), 0);

    const auto up = labelImage (*svg, "Up", 100, 20);
    EXPECT_EQ (qoguitest::inkBounds (up, 1), juce::Rectangle<int> (34, 2, 32, 16));
    EXPECT_EQ (up.getPixelAt (36, 3).getAlpha(), 0);
    EXPECT_EQ (up.getPixelAt (36, 16).getAlpha(), 0xff);

    EXPECT_GT (maxAlpha (labelImage (*svg, "Duck", 100, 20)), 0);

    // Each text misses in one way: case, a trailing space, nothing at all, one character too many.
    for (auto text : { "down", "Up ", "", "Duck!" })
        EXPECT_EQ (maxAlpha (labelImage (*svg, text, 100, 20)), 0) << text;

    EXPECT_EQ (maxAlpha (labelImage (*svg, "Down", 100, 20, [] (juce::Label& l) { l.setEnabled (false); })), 0);
}

TEST_F (IconLabels, InfoIconDrawsWhateverTheTextAndState)
{
    const auto image = labelImage (*info, "", 20, 20, [] (juce::Label& l) { l.setEnabled (false); });
    EXPECT_EQ (maxAlpha (image), 0xe6);
    const auto ink = qoguitest::inkBounds (image, 1);
    EXPECT_EQ (ink, juce::Rectangle<int> (1, 1, 18, 18));
    // The first image came from a disabled label without text, this one from an enabled label with
    // text, so equal pixels show that neither matters.
    EXPECT_TRUE (sameImage (image, labelImage (*info, "anything", 20, 20)));
}
