/*
 * Works the editor from outside, as a user would: it moves and clicks the pointer on the X screen,
 * lets the message loop run, then reads pixels back to learn what happened. Positions come either
 * from fixed points of the 1160 x 760 layout or from searching a grabbed image for the menu's
 * colour. Input takes effect only as messages are handled, so actions are followed by a pause
 * before the next look at the screen. The layout checks print their findings, and the menu helpers
 * return false or nothing when a menu cannot be found.
 */
#include "EditorCommands.h"

#include "XScreen.h"

#include <iostream>

namespace
{
// Pixels are compared with these for exact equality, so a change of theme colour in the editor
// must be repeated here.
const juce::Colour menuBackground (0xff252525);
const juce::Colour headerBackground (0xff303132);

// Runs the message loop instead of sleeping, since the editor lives on this thread and could
// neither react nor repaint during a sleep.
void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Pixels of image within area (image coordinates) brighter than the given level. */
int brightPixels (const juce::Image& image, juce::Rectangle<int> area, float level)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getBrightness() > level ? 1 : 0;
    return count;
}

// Hands ok back so that a caller can print and return, or collect, the result in one expression.
bool report (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "layout " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

/** The heights of the main menu's rows, top down, for a standard item height. */
std::vector<int> mainMenuRows (int itemHeight)
{
    const auto item = itemHeight, separator = itemHeight / 10;
    // Separators are rows too and count in every row number: rows 1, 4, 6, 8 and 12 are
    // separators, a tenth of an item high. An item of 26 pixels gives separators of 2.
    return { item, separator, item, item, separator, item, separator, item, separator, item, item, item, separator, item };
}

// Row must lie from 0 to 13. With items of 26 pixels, row 5 has 26 + 2 + 26 + 26 + 2 = 82 pixels
// above it, so its centre is 2 + 82 + 13 = 97 below menuTop.
int rowCentre (int menuTop, int itemHeight, int row)
{
    const auto rows = mainMenuRows (itemHeight);
    auto y = menuTop + 2; // the menu's border
    for (int i = 0; i < row; ++i)
        y += rows[(size_t) i];
    return y + rows[(size_t) row] / 2;
}

/** The first point from start along step whose colour is the menu background, within limit steps. */
std::optional<juce::Point<int>> findMenuBackground (juce::Point<int> start, juce::Point<int> step, int limit)
{
    // The jmin and jmax pairs allow negative steps, and the added 1 keeps the last point inside
    // the area. A limit of 0 gives a single pixel, which tests just the start point.
    const auto area = juce::Rectangle<int>::leftTopRightBottom (juce::jmin (start.x, start.x + step.x * limit),
                                                                juce::jmin (start.y, start.y + step.y * limit),
                                                                juce::jmax (start.x, start.x + step.x * limit) + 1,
                                                                juce::jmax (start.y, start.y + step.y * limit) + 1);
    const auto image = XScreen::grab (area);
    if (! image.isValid())
        return {};
    for (int i = 0; i <= limit; ++i)
    {
        const auto p = start + step * i;
        if (image.getPixelAt (p.x - area.getX(), p.y - area.getY()) == menuBackground)
            return p;
    }
    return {};
}

/** Opens the main menu at the Menu button and returns the menu's top-left on the screen. */
std::optional<juce::Point<int>> openMainMenu (juce::Component& editor)
{
    // 1160 is the design width. At a width of 1508 the scale is 1.3 and the click lands at (520,
    // 23) within the editor.
    const auto scale = (float) editor.getWidth() / 1160.0f;
    const auto origin = editor.getScreenPosition();
    XScreen::click (origin + juce::Point<float> (400.0f * scale, 18.0f * scale).toInt());
    settle (600);

    // The menu opens below the button; its left edge is where the background starts.
    const auto below = origin + juce::Point<float> (400.0f * scale, 28.0f * scale).toInt();
    const auto top = findMenuBackground (below, { 0, 1 }, 60);
    if (! top)
        return {};
    // Searches rightwards one pixel under the top edge just found, beginning left of where the
    // menu is expected.
    const auto left = findMenuBackground ({ origin.x + (int) (330.0f * scale), top->y + 1 }, { 1, 0 }, 200);
    if (! left)
        return {};
    return juce::Point<int> (left->x, top->y);
}

bool waitForSize (juce::Component& editor, int width, int height)
{
    // Waits at most 20 rounds of 100 ms, leaving early once both dimensions match exactly.
    for (int i = 0; i < 20 && (editor.getWidth() != width || editor.getHeight() != height); ++i)
        settle (100);
    std::cout << "editor size now: " << editor.getWidth() << " x " << editor.getHeight() << "\n";
    return editor.getWidth() == width && editor.getHeight() == height;
}
} // namespace

namespace EditorCommands
{
void drag (juce::Point<int> from, juce::Point<int> to, int buttonNumber)
{
    XScreen::button (from, buttonNumber, true);
    settle (60);
    constexpr int steps = 24;
    for (int i = 1; i <= steps; ++i)
    {
        // Multiplying before dividing keeps the integer steps even: over 100 pixels the first step
        // is 100 * 1 / 24 = 4 and the last lands exactly on the target. Dividing i by steps first
        // would give 0 until the last step.
        XScreen::moveTo (from + (to - from) * i / steps);
        settle (15);
    }
    settle (60);
    XScreen::button (to, buttonNumber, false);
    settle (300);
}

// The first drag drops the item on the slot; the second then pulls the slot up by 240 pixels, so
// the order matters and the screen needs that much room above the slot.
void assignAtFullDepth (juce::Point<int> item, juce::Point<int> slot)
{
    drag (item, slot, 1);
    drag (slot, slot - juce::Point<int> (0, 240), 1);
}

bool pickFromAssignMenu (juce::Point<int> slot, int row)
{
    XScreen::button (slot, 3, true);
    settle (60);
    XScreen::button (slot, 3, false);
    settle (600);

    // The menu hangs below the slot: its first dark row lies inside its frame, one pixel above
    // its first item.
    constexpr int rowHeight = 25, reach = 60;
    // A strip one pixel wide, 20 pixels right of the slot, is enough to find the menu's top. If
    // the first dark pixel is at y, row 2 is clicked at y + 1 + 50 + 12. With no dark pixel within
    // reach nothing is clicked and the result is false.
    const auto column = XScreen::grab ({ slot.x + 20, slot.y, 1, reach });
    for (int y = 0; column.isValid() && y < reach; ++y)
        if (column.getPixelAt (0, y).getBrightness() < 0.08f)
        {
            XScreen::click ({ slot.x + 20, slot.y + y + 1 + rowHeight * row + rowHeight / 2 });
            settle (400);
            return true;
        }
    return false;
}

void saveScreen (juce::Rectangle<int> area, const juce::File& file)
{
    const auto image = XScreen::grab (area);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (image.isValid() && stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream))
        std::cout << "saved " << file.getFullPathName() << "\n";
}

// Polls for up to 100 rounds of 100 ms and then returns all the same, so returning does not prove
// that the editor was drawn. It also returns at once when the screen cannot be read. The two test
// pixels assume the design size.
void waitUntilDrawn (juce::Component& editor)
{
    for (int i = 0; i < 100; ++i)
    {
        const auto image = XScreen::grab (editor.getScreenBounds());
        if (! image.isValid() || (image.getPixelAt (200, 1) == headerBackground && image.getPixelAt (1073, 200) != juce::Colours::black))
            return;
        settle (100);

        // JUCE's LV2 host embeds the plug-in's window through XEmbed, which a bare X server
        // without a window manager may leave unmapped; a resize of the host window maps it.
        if (i % 10 == 9)
            if (auto* top = editor.getTopLevelComponent())
            {
                top->setSize (top->getWidth(), top->getHeight() + 1);
                settle (50);
                top->setSize (top->getWidth(), top->getHeight() - 1);
            }
    }
}

// The sample points below are fixed pixels of the design size, so any other size fails before they
// are read.
bool checkLayout (juce::Component& editor)
{
    if (editor.getWidth() != 1160 || editor.getHeight() != 760)
        return report ("size", false, juce::String (editor.getWidth()) + " x " + juce::String (editor.getHeight()));

    const auto image = XScreen::grab (editor.getScreenBounds());
    if (! image.isValid())
        return report ("screen", false, "no display to read");

    auto ok = true;
    const auto header = image.getPixelAt (200, 1);
    // Using &= instead of && makes each check run and print even after one has failed. Counting
    // bright pixels shows that text was drawn without depending on its exact shapes.
    ok &= report ("header", header == headerBackground && brightPixels (image, { 9, 2, 171, 30 }, 0.6f) > 40,
                  header.toDisplayString (true) + ", title ink " + juce::String (brightPixels (image, { 9, 2, 171, 30 }, 0.6f)));
    const auto bar = image.getPixelAt (292 + 134 + 4, 2 + 6 + 10);
    ok &= report ("top bar", bar != header && brightPixels (image, { 292 + 447, 8, 52, 20 }, 0.6f) > 20,
                  bar.toDisplayString (true) + ", \"Save\" ink " + juce::String (brightPixels (image, { 292 + 447, 8, 52, 20 }, 0.6f)));
    const auto plate = image.getPixelAt (1073, 200);
    ok &= report ("master section", plate == juce::Colour (0xff4e4e4e) && brightPixels (image, { 1079, 44, 65, 19 }, 0.8f) > 20,
                  plate.toDisplayString (true) + ", title ink " + juce::String (brightPixels (image, { 1079, 44, 65, 19 }, 0.8f)));
    ok &= report ("tooltip line", brightPixels (image, { 3, 739, 18, 18 }, 0.5f) > 20,
                  "icon ink " + juce::String (brightPixels (image, { 3, 739, 18, 18 }, 0.5f)));
    return ok;
}

bool checkTooltipLine (juce::Component& editor)
{
    // At 1160 x 760: the line's text area, an empty plate and the centre of the input knob.
    const auto origin = editor.getScreenPosition();
    const auto textArea = juce::Rectangle<int> (34, 739, 787, 18) + origin;
    const auto inkAfterHovering = [&] (juce::Point<int> point)
    {
        XScreen::moveTo (origin + point);
        settle (400); // a few polls
        const auto image = XScreen::grab (textArea);
        // A failed grab gives -1, which can pass neither the test for no ink nor the one for more
        // than 100 pixels.
        return image.isValid() ? brightPixels (image, image.getBounds(), 0.5f) : -1;
    };

    const auto onPlate = inkAfterHovering ({ 400, 200 });
    const auto onKnob = inkAfterHovering ({ 1111, 111 });
    // Going back to the plate shows that the text also disappears.
    const auto offAgain = inkAfterHovering ({ 400, 200 });
    return report ("tooltip text", onPlate == 0 && onKnob > 100 && offAgain == 0,
                   "ink on a plate " + juce::String (onPlate) + ", on the In knob " + juce::String (onKnob)
                       + ", off again " + juce::String (offAgain));
}

bool zoomThroughMainMenu (juce::Component& editor)
{
    // Menu items scale with the editor: at a height of 760 this is 26.6, cut to 26.
    const auto itemHeight = (int) (0.035f * (float) editor.getHeight());
    const auto menu = openMainMenu (editor);
    if (! menu)
    {
        std::cout << "zoom: the main menu did not open\n";
        return false;
    }

    // Hover "Resize", slide right into its submenu, then pick "130%".
    const auto resizeY = rowCentre (menu->y, itemHeight, 5);
    XScreen::moveTo ({ menu->x + 30, resizeY });
    settle (600);
    // One row of pixels across the Resize item and beyond is enough to find where the submenu
    // begins.
    const auto rowImage = XScreen::grab ({ menu->x, resizeY, 1000, 1 });
    auto subLeft = -1;
    for (int x = 0, inHighlight = 0; x < rowImage.getWidth(); ++x)
    {
        const auto c = rowImage.getPixelAt (x, 0);
        inHighlight = inHighlight || c != menuBackground;
        // The pixel must come after something that is not background and more than 60 pixels in,
        // with 40 more to its right so that the later click at 20 stays inside the strip.
        if (inHighlight && x > 60 && c == menuBackground && x + 40 < rowImage.getWidth())
        {
            // The first background after the highlighted Resize row lies in the submenu.
            subLeft = menu->x + x;
            break;
        }
    }
    if (subLeft < 0)
    {
        std::cout << "zoom: the Resize submenu did not open\n";
        return false;
    }
    const auto subTop = findMenuBackground ({ subLeft + 2, resizeY }, { 0, -1 }, itemHeight * 2);
    const auto subTopY = subTop ? subTop->y : resizeY - itemHeight / 2 - 2;
    auto topEdge = subTopY;
    // Climbs one pixel at a time while the colour is still background, ending on the submenu's top
    // row.
    while (auto above = findMenuBackground ({ subLeft + 2, topEdge - 1 }, { 0, -1 }, 0))
        topEdge = above->y;

    // Moves sideways at Resize's own height first, so that the pointer crosses no other row of the
    // main menu on its way into the submenu.
    XScreen::moveTo ({ subLeft + 20, resizeY });
    settle (200);
    // Eight full rows lie above the chosen one, so with items of 26 pixels the click is 2 + 208 +
    // 13 = 223 below topEdge.
    XScreen::click ({ subLeft + 20, topEdge + 2 + 8 * itemHeight + itemHeight / 2 });
    // 1508 is 130 % of 1160. The height must be exactly 987, one less than 130 % of 760.
    if (! waitForSize (editor, 1508, 987))
        return false;

    // Back to the design size, so the next editor opens at it.
    const auto menuAgain = openMainMenu (editor);
    if (! menuAgain)
        return false;
    // The item height is worked out again because the menu has grown with the editor: at 987 it is
    // 34 pixels, which puts row 7 at 2 + 145 + 17 = 164 below the menu's top.
    XScreen::click ({ menuAgain->x + 30, rowCentre (menuAgain->y, (int) (0.035f * (float) editor.getHeight()), 7) });
    return waitForSize (editor, 1160, 760);
}

// Row counts separators as mainMenuRows lists them. True means that the menu opened and the click
// was sent, not that the command took effect.
bool pickFromMainMenu (juce::Component& editor, int row)
{
    const auto menu = openMainMenu (editor);
    if (! menu)
        return false;
    XScreen::click ({ menu->x + 30, rowCentre (menu->y, (int) (0.035f * (float) editor.getHeight()), row) });
    settle (300);
    return true;
}
} // namespace EditorCommands
