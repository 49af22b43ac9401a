#include "gui/laf/QoCLAF_ComboBoxes.h"

#include "TextLafTestSupport.h"

namespace
{
using Box = qotextlaf::Styled<juce::ComboBox>;

const juce::Colour arrowRed (0xffff0000);
const juce::Colour textGreen (0xff00ff00);

class ComboBoxes : public qotextlaf::EmbeddedFonts
{
protected:
    juce::SharedResourcePointer<QoCLAF_FlatMenu> flat;
    juce::SharedResourcePointer<QoCLAF_StepShapeMenu> stepShape;
    juce::SharedResourcePointer<QoCLAF_GateSeqSizeMenu> gateSize;
};

// A box with items, a transparent face, a red arrow and green text, laid out at w x h.
void prepare (juce::ComboBox& box, int w, int h, juce::StringArray items = { "one" }, int selectedIndex = 0)
{
    box.addItemList (items, 1);
    box.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00000000));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    box.setColour (juce::ComboBox::arrowColourId, arrowRed);
    box.setColour (juce::ComboBox::textColourId, textGreen);
    box.getProperties().set ("bgcolor", "0");
    box.setSize (w, h);
}

juce::Label& labelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return *label;
    throw std::runtime_error ("no label");
}

// The box face alone, as drawComboBox paints it.
juce::Image face (juce::LookAndFeel& laf, juce::ComboBox& box)
{
    return qoguitest::render (box.getWidth(), box.getHeight(), [&] (juce::Graphics& g)
                              { laf.drawComboBox (g, box.getWidth(), box.getHeight(), false, 0, 0, 0, 0, box); });
}

// Bounds of the pixels of one colour (any alpha of at least minAlpha).
juce::Rectangle<int> inkOf (const juce::Image& image, juce::Colour colour, int minAlpha = 128)
{
    juce::Image only (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getRed() == colour.getRed() && c.getGreen() == colour.getGreen())
                only.setPixelAt (x, y, c);
    return qoguitest::inkBounds (only, minAlpha);
}

float columnInk (const juce::Image& image, int x)
{
    float sum = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        sum += image.getPixelAt (x, y).getFloatAlpha();
    return sum;
}
} // namespace

TEST_F (ComboBoxes, FlatMenuArrowZoneAndLabelFollowArrowSize)
{
    // No properties, 100 x 20: triangle (90, 7.8) to (100, 7.8), tip (95, 12.2).
    Box box (*flat);
    prepare (box, 100, 20);
    auto image = face (*flat, box);
    EXPECT_EQ (image.getPixelAt (95, 9).getARGB(), arrowRed.getARGB());
    EXPECT_EQ (image.getPixelAt (95, 13).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (95, 7).getAlpha(), 0x33);   // the base row is a fifth covered
    EXPECT_EQ (image.getPixelAt (95, 6).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (89, 8).getAlpha(), 0);
    EXPECT_EQ (labelOf (box).getBounds(), juce::Rectangle<int> (1, 0, 90, 20));
    EXPECT_EQ (labelOf (box).getFont().getTypefaceName(), "SemiBold");
    EXPECT_TRUE (labelOf (box).getFont().isBold());
    EXPECT_FLOAT_EQ (labelOf (box).getFont().getHeightInPoints(), 12.0f);
    EXPECT_EQ (labelOf (box).getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ (labelOf (box).getMinimumHorizontalScale(), 0.1f);

    // The direction selector's settings: the triangle spans x 75..100, point height 12.4 rounds to 12.
    box.getProperties().set ("arrowsize", 0.25);
    box.getProperties().set ("fontsize", 0.62);
    box.resized();
    image = face (*flat, box);
    EXPECT_EQ (inkOf (image, arrowRed, 1).getX(), 75);
    EXPECT_EQ (labelOf (box).getBounds(), juce::Rectangle<int> (1, 0, 75, 20));
    EXPECT_FLOAT_EQ (labelOf (box).getFont().getHeightInPoints(), 12.0f);

    box.getProperties().set ("arrowsize", 1.5);
    box.resized();
    EXPECT_EQ (inkOf (face (*flat, box), arrowRed, 1).getWidth(), 100);
    EXPECT_EQ (labelOf (box).getWidth(), 0);

    box.getProperties().set ("arrowsize", 0);
    box.resized();
    EXPECT_TRUE (inkOf (face (*flat, box), arrowRed, 1).isEmpty());
    EXPECT_EQ (labelOf (box).getBounds(), juce::Rectangle<int> (1, 0, 100, 20));
}

TEST_F (ComboBoxes, DisabledArrowsHaveTheirAlphaMultiplied)
{
    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &flat.get(), (juce::LookAndFeel*) &stepShape.get() })
    {
        Box box (*laf);
        prepare (box, 101, 21);
        box.setEnabled (false);
        EXPECT_EQ (face (*laf, box).getPixelAt (95, 9).getAlpha(), 0x66);
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0x80ff0000));
        EXPECT_EQ (face (*laf, box).getPixelAt (95, 9).getAlpha(), 0x33);
    }
}

TEST_F (ComboBoxes, StepShapeMenuPlacesItsTriangleAndIconZone)
{
    // 101 x 21 (W 100, H 20): triangle (81.5, 8.3) to (99.5, 8.3), tip (90.5, 12.7); icon zone
    // x 9.5..79.5, y 2.9..18.1, stroke 1.064.
    Box box (*stepShape);
    prepare (box, 101, 21, { "flat", "Flat", "upc" });
    const auto image = face (*stepShape, box);

    EXPECT_EQ (image.getPixelAt (90, 10).getARGB(), arrowRed.getARGB());
    EXPECT_EQ (image.getPixelAt (86, 9).getAlpha(), 0xff);
    for (auto p : { juce::Point<int> (90, 13), juce::Point<int> (90, 7), juce::Point<int> (81, 10), juce::Point<int> (100, 10) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getAlpha(), 0) << p.toString();

    // The bar (3 % as high as wide) scaled to the zone's width and centred: y 9.45..11.55.
    EXPECT_EQ (inkOf (image, textGreen), juce::Rectangle<int> (9, 9, 71, 3));
    EXPECT_NEAR (columnInk (image, 40), 2 * 1.064f, 0.02f);

    // The item text is hidden after placement; no icon for a name that differs in case.
    EXPECT_EQ (labelOf (box).findColour (juce::Label::textColourId).getARGB(), 0u);
    EXPECT_EQ (labelOf (box).getBounds(), juce::Rectangle<int> (2, 0, 91, 21));
    box.setSelectedItemIndex (1, juce::dontSendNotification);
    EXPECT_TRUE (inkOf (face (*stepShape, box), textGreen, 1).isEmpty());
    box.setSelectedItemIndex (2, juce::dontSendNotification);
    EXPECT_FALSE (inkOf (face (*stepShape, box), textGreen, 1).isEmpty());

    // "bgcolor" absent: opaque black under everything.
    box.getProperties().remove ("bgcolor");
    EXPECT_EQ (face (*stepShape, box).getPixelAt (0, 0).getARGB(), 0xff000000u);
}

TEST_F (ComboBoxes, GateSeqSizeMenuShrinksLongTextsAndPutsItsChevronInTheCorner)
{
    Box box (*gateSize);
    prepare (box, 60, 30, { "8", "16" });
    box.getProperties().remove ("bgcolor");
    EXPECT_FLOAT_EQ (gateSize->getComboBoxFont (box).getHeightInPoints(), 18.0f);
    EXPECT_EQ (gateSize->getComboBoxFont (box).getTypefaceName(), "Medium");
    EXPECT_EQ (labelOf (box).getBounds(), juce::Rectangle<int> (0, 0, 54, 29));

    box.setSelectedItemIndex (1, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (gateSize->getComboBoxFont (box).getHeightInPoints(), 12.0f);

    // The chevron fills the width of the 9 x 9 square at the bottom-right corner (its side
    // points are sharp tips, so the outermost columns hold almost no ink) and is centred in it.
    const auto image = face (*gateSize, box);
    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), 0xff000000u);
    const auto chevron = inkOf (image, textGreen, 1);
    EXPECT_GE (chevron.getX(), 51);
    EXPECT_LE (chevron.getRight(), 60);
    EXPECT_GE (chevron.getWidth(), 7);
    EXPECT_GE (chevron.getY(), 22);
    EXPECT_LE (chevron.getBottom(), 29);
    EXPECT_NEAR (chevron.getCentreX(), 55, 1);
}
