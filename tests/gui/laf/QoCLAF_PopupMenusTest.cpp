/*
 * Draws popup-menu items, separators and window backgrounds into images and checks their geometry
 * and colours. For an item, a test fills in an Item and passes it to drawItem, which hands the
 * values to drawPopupMenuItem on a transparent image. Rules common to the unit and assign menus
 * run in a loop over both look-and-feels, while addMenu is used for its window background alone.
 */
#include "gui/laf/QoCLAF_PopupMenus.h"

#include "TextLafTestSupport.h"

namespace
{
using qotextlaf::nearColour;

class PopupMenus : public qotextlaf::EmbeddedFonts
{
protected:
    juce::SharedResourcePointer<QoCLAF_PopupMenu> unitMenu;
    juce::SharedResourcePointer<QoCLAF_ModAssignMenu> assignMenu;
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> addMenu;
};

// Arguments of drawPopupMenuItem, preset to a plain active item so that a test sets just what it
// checks.
struct Item
{
    juce::Rectangle<int> area { 0, 0, 102, 20 };
    bool separator = false, active = true, highlighted = false, ticked = false, subMenu = false;
    juce::String text, shortcut;
    // Not owned: the colour pointed to must outlive the draw call. Null passes no text colour.
    const juce::Colour* colour = nullptr;
};

// w and h size the image, not the item, so an item can sit inside a larger image and show what it
// paints outside its area.
juce::Image drawItem (juce::LookAndFeel& laf, const Item& item, int w = 102, int h = 20)
{
    return qoguitest::render (w, h, [&] (juce::Graphics& g)
    {
        laf.drawPopupMenuItem (g, item.area, item.separator, item.active, item.highlighted, item.ticked, item.subMenu,
                               item.text, item.shortcut, nullptr, item.colour);
    });
}
} // namespace

TEST_F (PopupMenus, SeparatorsAreADarkRowOverALightOne)
{
    // The casts give both pointers one type, which the braced list needs.
    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &unitMenu.get(), (juce::LookAndFeel*) &assignMenu.get() })
    {
        // 10 high: 4 rows down, then the two rows; 5 pixels free at either end.
        Item item;
        item.area = { 0, 0, 100, 10 };
        item.separator = true;
        item.text = "ignored";
        const auto image = drawItem (*laf, item, 100, 10);
        EXPECT_TRUE (nearColour (image.getPixelAt (50, 4), juce::Colour (0x33000000)));
        EXPECT_TRUE (nearColour (image.getPixelAt (50, 5), juce::Colour (0x66ffffff)));
        // 100 - 2 x 5 = 90 wide and two rows high; any trace of the item's text would enlarge
        // these bounds.
        EXPECT_EQ (qoguitest::inkBounds (image, 1), juce::Rectangle<int> (5, 4, 90, 2));

        // 1 high: the dark row falls one pixel above the item.
        item.area = { 0, 5, 100, 1 };
        // With the item at y 5, the row painted above it still lands on the image instead of being
        // clipped.
        const auto thin = drawItem (*laf, item, 100, 10);
        EXPECT_TRUE (nearColour (thin.getPixelAt (50, 4), juce::Colour (0x33000000)));
        EXPECT_TRUE (nearColour (thin.getPixelAt (50, 5), juce::Colour (0x66ffffff)));
    }
}

TEST_F (PopupMenus, InactiveItemsDrawAtOpacityThreeTenthsWhateverTheirColour)
{
    const juce::Colour translucent (0x20ff0000);
    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &unitMenu.get(), (juce::LookAndFeel*) &assignMenu.get() })
    {
        Item item;
        item.text = "Preset";
        item.ticked = true;
        item.subMenu = true;
        item.active = false;
        item.colour = &translucent;
        // 0.3 x 255 = 76.5, cut to 76. The colour's own alpha is 0x20 = 32, so a maximum of 76
        // means it was replaced, not multiplied. A tick, arrow or text drawn more strongly would
        // raise the maximum.
        EXPECT_EQ (qotextlaf::maxAlpha (drawItem (*laf, item)), 76);
    }
}

TEST_F (PopupMenus, UnitMenuHighlightFillsOnePixelInsideAndDrawsTheBackground)
{
    // Set on the shared look-and-feel, so it stays in force for other users of that object until
    // the last pointer to it goes.
    unitMenu->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));
    Item item;
    item.highlighted = true;
    const auto image = drawItem (*unitMenu, item);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0xffa5a5a5u);
    EXPECT_EQ (qoguitest::inkBounds (image), juce::Rectangle<int> (1, 1, 100, 18));

    const auto window = qoguitest::render (50, 30, [&] (juce::Graphics& g) { unitMenu->drawPopupMenuBackground (g, 50, 30); });
    EXPECT_EQ (window.getPixelAt (1, 15).getARGB(), 0xffc0c0c0u);
    EXPECT_EQ (window.getPixelAt (2, 15).getARGB(), 0xff282828u);

    const auto addWindow = qoguitest::render (50, 30, [&] (juce::Graphics& g)
                                              { addMenu->drawPopupMenuBackgroundWithOptions (g, 50, 30, juce::PopupMenu::Options()); });
    // The expected colour is looked up at run time, so it follows the default look-and-feel's
    // colour scheme.
    EXPECT_EQ (addWindow.getPixelAt (25, 15).getARGB(),
               juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::PopupMenu::backgroundColourId).getARGB());
}

TEST_F (PopupMenus, SubMenuArrowIsARightPointingTriangleAtTheRightOfTheItem)
{
    // a = 0.6 x the ascent of the 17-pixel menu font; the triangle's left edge lies (int) a in
    // from the right of the item less one pixel, centred on the item's middle row.
    const float a = 0.6f * unitMenu->getPopupMenuFont().getAscent();
    Item item;
    item.area = { 0, 0, 200, 24 };
    item.subMenu = true;
    const juce::Colour red (0xffff0000);
    item.colour = &red;
    const auto image = drawItem (*unitMenu, item, 200, 24);

    const auto arrow = qoguitest::inkBounds (image, 1);
    // The item has no text, so the arrow is the only ink. With a = 9, for example, it would start
    // at x 190.
    EXPECT_EQ (arrow.getX(), 199 - (int) a);
    EXPECT_NEAR ((float) arrow.getWidth(), 0.6f * a, 1.0f);
    // Partly covered rows count as ink at threshold 1, hence floor and ceil: a = 9 spans y 7.5 to
    // 16.5, which gives rows 7 up to 17.
    EXPECT_EQ (arrow.getY(), (int) std::floor (12.0f - a / 2.0f));
    EXPECT_EQ (arrow.getBottom(), (int) std::ceil (12.0f + a / 2.0f));
    // On the middle row the base covers its pixel more fully than the tip does; a triangle
    // pointing left would reverse this.
    EXPECT_GT (image.getPixelAt (arrow.getX(), 12).getAlpha(), image.getPixelAt (arrow.getRight() - 1, 12).getAlpha());
}

TEST_F (PopupMenus, AssignMenuColoursItemsBySourceName)
{
    struct Row { const char* text; juce::uint32 colour; };
    // Three source names with their colours, then texts that fall back to white: an ordinary
    // entry, a name cut short, one with an extra digit and one in the wrong case.
    for (const auto& row : { Row { "LFO1", 0xff00a960 }, Row { "2DLFO Y3", 0xff9fc24d }, Row { "MATH1", 0xffeae1cf },
                             Row { "Clear", 0xffffffff }, Row { "L", 0xffffffff }, Row { "LFO12", 0xffffffff },
                             Row { "lfo1", 0xffffffff } })
    {
        // Highlighted: r (1, 1, 100, 18) less 7 px each side, one pixel in from top and bottom.
        Item item;
        item.text = row.text;
        item.highlighted = true;
        const auto image = drawItem (*assignMenu, item);
        EXPECT_TRUE (nearColour (image.getPixelAt (8, 2), juce::Colour (row.colour).withAlpha ((juce::uint8) 0x4c))) << row.text;
        EXPECT_EQ (image.getPixelAt (7, 10).getAlpha(), 0) << row.text;
        EXPECT_EQ (image.getPixelAt (8, 1).getAlpha(), 0) << row.text;
        // x 1 + 7 = 8, y 1 + 1 = 2, width 100 - 14 = 86, height 18 - 2 = 16. The text has to stay
        // inside the bar as well.
        EXPECT_EQ (qoguitest::inkBounds (image, 1), juce::Rectangle<int> (8, 2, 86, 16)) << row.text;
    }

    // A given colour changes the text, not the bar.
    const juce::Colour blue (0xff0000ff);
    Item given;
    given.text = "LFO1";
    given.colour = &blue;
    const auto image = drawItem (*assignMenu, given);
    // Not highlighted, so there is no bar and the ink is text alone: 1 + 100 / 10 = 11.
    EXPECT_GE (qoguitest::inkBounds (image, 1).getX(), 11);   // text inset by a tenth of r's width
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // Only opaque pixels are compared, since blended glyph edges lose colour precision
            // when stored premultiplied.
            if (image.getPixelAt (x, y).getAlpha() == 0xff)
            {
                EXPECT_EQ (image.getPixelAt (x, y).getARGB(), blue.getARGB());
            }
        }
}
