/*
 * Paints popup menus: JUCE asks for the window's background and then for each item by its
 * rectangle and state. The two item painters share the separator, font limit and submenu arrow,
 * and both work by cutting pieces off a rectangle until the text's area is left. Their order
 * therefore matters, as does setting the colour before the opacity. The assign menu colours its
 * items by the source named in their text, while the last class changes the background alone.
 */
#include "gui/laf/QoCLAF_PopupMenus.h"

namespace
{
void drawSeparator (juce::Graphics& g, const juce::Rectangle<int>& area)
{
    auto rows = area.reduced (5, 0);
    // Leaves the two rows around the middle: in an item 10 high, 4 rows are skipped, row 4 is dark
    // and row 5 light.
    rows.removeFromTop (rows.getHeight() / 2 - 1);
    g.setColour (juce::Colour (0x33000000));
    g.fillRect (rows.removeFromTop (1));
    g.setColour (juce::Colour (0x66ffffff));
    g.fillRect (rows.removeFromTop (1));
}

// The menu font, no taller than the item's height / 1.3.
juce::Font itemFont (juce::LookAndFeel& laf, const juce::Rectangle<int>& area)
{
    // Works on its own font object and only ever lowers the height: an item 26 high allows 20, and
    // a smaller menu font stays as it is.
    auto font = laf.getPopupMenuFont();
    const float maxHeight = (float) area.getHeight() / 1.3f;
    if (font.getHeight() > maxHeight)
        font.setHeight (maxHeight);
    return font;
}

// Takes the arrow's column from the right of r and fills the triangle in the current colour.
void fillSubMenuArrow (juce::Graphics& g, juce::LookAndFeel& laf, juce::Rectangle<int>& r)
{
    // r is changed for the caller, so text laid out afterwards keeps clear of the arrow. An ascent
    // of 16 gives a column 9 wide and a triangle 9.6 tall and 5.76 wide; a narrower item gives up
    // all the width it has.
    const float a = 0.6f * laf.getPopupMenuFont().getAscent();
    const auto x = (float) r.removeFromRight (juce::jmin (r.getWidth(), (int) a)).getX();
    const auto centreY = (float) (r.getY() + r.getHeight() / 2);

    juce::Path arrow;
    arrow.addTriangle (x, centreY - a / 2.0f, x, centreY + a / 2.0f, x + 0.6f * a, centreY);
    g.fillPath (arrow);
}

// Ties a source name, written without its unit number, to an ARGB colour.
struct SourceColour
{
    const char* name;
    juce::uint32 argb;
};

// Compared in this order, exactly.
const SourceColour sourceColours[] = {
    { "LFO", 0xff00a960 },      { "2DLFO X", 0xff9fc24d }, { "2DLFO Y", 0xff9fc24d }, { "RND", 0xfff8c100 },
    { "ENVF", 0xffc82c55 },     { "XY PAD X", 0xfff8a39d }, { "XY PAD Y", 0xfff8a39d }, { "STEP SEQ", 0xff915da3 },
    { "SHAPER", 0xff7ecef4 },   { "MACRO", 0xfffa8128 },   { "GATE SEQ", 0xff2cb4ad }, { "MATH", 0xffeae1cf },
};

// The colour of the source named by the item text less its last character (the unit number);
// the menu's text colour for any other name.
juce::Colour itemColourFor (juce::LookAndFeel& laf, const juce::String& itemText)
{
    // Exactly one character is dropped: "LFO1" finds "LFO", but "LFO12" becomes "LFO1", matches
    // nothing and falls back to the text colour. Upper and lower case must match too.
    const auto key = itemText.dropLastCharacters (1);
    for (const auto& source : sourceColours)
        if (key == source.name)
            return juce::Colour (source.argb);

    return laf.findColour (juce::PopupMenu::textColourId);
}
} // namespace

//==============================================================================
void QoCLAF_PopupMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff282828));
    g.setColour (juce::Colour (0xffc0c0c0));
    // The line is drawn inwards from the rectangle, so both pixels of its thickness lie inside the
    // menu.
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 2.0f);
}

void QoCLAF_PopupMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        drawSeparator (g, area);
        return;
    }

    auto r = area.reduced (1);
    // The highlight's text colour wins over a colour given for the item, which counts only while
    // the item is not highlighted.
    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId));
    }

    // Has to follow the colour choice, since setColour would replace the reduced opacity. It
    // carries on to the tick, arrow and text.
    if (! isActive)
        g.setOpacity (0.3f);

    const auto font = itemFont (*this, area);
    g.setFont (font);

    // The column is taken even without an icon or tick, so that all texts start at the same x. An
    // item 100 by 22 leaves 98 by 20, of which 25 go to the column and 19 by 14 to the picture.
    const auto iconArea = r.removeFromLeft (juce::jmin (r.getWidth(), (r.getHeight() * 5) / 4)).reduced (3).toFloat();
    // An icon takes the place of the tick. It is shrunk to fit but never enlarged.
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea, true));
    }

    // Comes before the text because it narrows r.
    if (hasSubMenu)
        fillSubMenuArrow (g, *this, r);

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut shares the text's rectangle, set against its right edge in a copy of the
        // font at three quarters of the height.
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

//==============================================================================
void QoCLAF_ModAssignMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff101010));
    g.setColour (juce::Colours::white);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

void QoCLAF_ModAssignMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                              bool isActive, bool isHighlighted, bool, bool hasSubMenu,
                                              const juce::String& text, const juce::String&, const juce::Drawable*,
                                              const juce::Colour* textColour)
{
    if (isSeparator)
    {
        drawSeparator (g, area);
        return;
    }

    auto r = area.reduced (1);
    // The source colour serves both the highlight and the text; a colour given for the item
    // replaces it in the text only.
    const auto itemColour = itemColourFor (*this, text);
    if (isHighlighted)
    {
        // The highlight leaves 7 percent free at each side: 150 pixels give an inset of 10 and a
        // band 130 wide.
        const int inset = (int) ((float) r.getWidth() * 0.07f);
        g.setColour (itemColour.withAlpha ((juce::uint8) 0x4c));
        g.fillRect (r.getX() + inset, r.getY() + 1, juce::jmax (r.getWidth() - 2 * inset, 0), juce::jmax (r.getHeight() - 2, 0));
    }

    // Set again after the highlight, whose translucent colour would otherwise be used for the
    // text.
    g.setColour (textColour != nullptr ? *textColour : itemColour);
    if (! isActive)
        g.setOpacity (0.3f);

    g.setFont (itemFont (*this, area).withTypefaceStyle ("Medium"));

    if (hasSubMenu)
        fillSubMenuArrow (g, *this, r);

    // Measured after the arrow's column is gone. Without an arrow, 150 pixels give an inset of 15,
    // which starts the text 5 pixels inside the highlight.
    const int inset = (int) ((float) r.getWidth() * 0.1f);
    g.drawFittedText (text, { r.getX() + inset, r.getY(), juce::jmax (r.getWidth() - 2 * inset, 0), r.getHeight() },
                      juce::Justification::centredLeft, 1);
}

//==============================================================================
void QoCLAF_PopupMenu2::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                            const juce::PopupMenu::Options&)
{
    // The editor sets the menu colours on the default look-and-feel, not on this one.
    g.fillAll (juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (juce::Colour (0xffc0c0c0));
    // The right and bottom edges sit half a pixel inside the menu, so at width 100 the frame ends
    // at 99.5.
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width - 0.5f, (float) height - 0.5f), 0.8f);
}
