#include "gui/laf/QoCLAF_Scrollbar.h"
#include "gui/laf/QoCLAF_TabbedComp.h"

#include "TextLafTestSupport.h"

namespace
{
using qotextlaf::nearColour;

const juce::Colour trackColour (0xff313334);
const juce::Colour thumbColour (0xffaaaaaa);

struct ThumbState { bool over, down; };

// A horizontal bar 100 x 10 with its thumb at 20..60 along it.
juce::Image drawBar (QoCLAF_Scrollbar& laf, ThumbState state, int thumbSize = 40, juce::Rectangle<int> area = { 0, 0, 100, 10 })
{
    juce::ScrollBar bar (false);
    bar.setColour (juce::ScrollBar::backgroundColourId, trackColour);
    bar.setColour (juce::ScrollBar::thumbColourId, thumbColour);
    return qoguitest::render (100, 10, [&] (juce::Graphics& g)
    {
        laf.drawScrollbar (g, bar, area.getX(), area.getY(), area.getWidth(), area.getHeight(), false, 20, thumbSize,
                           state.over, state.down);
    });
}

juce::Rectangle<int> thumbBounds (const juce::Image& image)
{
    juce::Image thumb (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != trackColour)
                thumb.setPixelAt (x, y, juce::Colours::white);
    return qoguitest::inkBounds (thumb, 1);
}

class Tabs : public qotextlaf::EmbeddedFonts
{
protected:
    Tabs()
    {
        bar.setLookAndFeel (&tabs.get());
        bar.addTab ("Front", juce::Colour (0x00000000), -1);
        bar.addTab ("Back", juce::Colour (0xff405060), -1);
        // Tabs take their outline colour from the button itself, the area behind from the bar.
        bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff00ff00));
        for (int i = 0; i < bar.getNumTabs(); ++i)
            bar.getTabButton (i)->setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff00ff00));
        bar.setBounds (0, 0, 200, 20);
        bar.setCurrentTabIndex (0, false);
    }

    ~Tabs() override { bar.setLookAndFeel (nullptr); }

    juce::Image tabImage (int index, bool over, bool down)
    {
        auto& button = *bar.getTabButton (index);
        return qoguitest::render (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g)
                                  { tabs->drawTabButton (button, g, over, down); });
    }

    juce::SharedResourcePointer<QoCLAF_TabbedComp> tabs;
    juce::TabbedButtonBar bar { juce::TabbedButtonBar::TabsAtTop };
};
} // namespace

TEST (QoCLAF_Scrollbar, ThumbIsInsetWhileIdleAndFullSizeWhileHoveredOrHeld)
{
    juce::SharedResourcePointer<QoCLAF_Scrollbar> laf;

    const auto idle = drawBar (*laf, { false, false });
    EXPECT_EQ (thumbBounds (idle), juce::Rectangle<int> (22, 2, 36, 6));
    EXPECT_EQ (idle.getPixelAt (30, 5), thumbColour);
    EXPECT_EQ (idle.getPixelAt (95, 5), trackColour);

    const auto hovered = drawBar (*laf, { true, false });
    EXPECT_EQ (thumbBounds (hovered), juce::Rectangle<int> (20, 0, 40, 10));
    EXPECT_EQ (hovered.getPixelAt (30, 5).getARGB(), 0xffbbbbbbu);

    const auto dragged = drawBar (*laf, { false, true });
    EXPECT_EQ (thumbBounds (dragged), juce::Rectangle<int> (20, 0, 40, 10));
    EXPECT_EQ (dragged.getPixelAt (30, 5), thumbColour);

    // No thumb, or one too small to survive the inset, leaves only the background, which covers
    // the whole bar whatever area is passed in.
    for (auto state : { ThumbState { false, false }, ThumbState { true, true } })
        EXPECT_TRUE (thumbBounds (drawBar (*laf, state, 0, { 10, 0, 80, 10 })).isEmpty());
    EXPECT_TRUE (thumbBounds (drawBar (*laf, { false, false }, 4)).isEmpty());
    EXPECT_EQ (thumbBounds (drawBar (*laf, { true, false }, 4)), juce::Rectangle<int> (20, 0, 4, 10));
    EXPECT_EQ (drawBar (*laf, { false, false }, 0, { 10, 0, 80, 10 }).getPixelAt (2, 5), trackColour);
}

TEST_F (Tabs, MetricsOverlapSpaceAndBestWidth)
{
    auto& empty = *bar.getTabButton (0);
    empty.setButtonText ("");
    EXPECT_EQ (tabs->getTabButtonOverlap (20), -1);
    EXPECT_EQ (tabs->getTabButtonSpaceAroundImage(), 0);
    EXPECT_EQ (tabs->getTabButtonBestWidth (empty, 20), 44);
    EXPECT_EQ (tabs->getTabButtonBestWidth (empty, 3), 7);

    empty.setButtonText (juce::String::repeatedString ("Wide ", 40));
    EXPECT_EQ (tabs->getTabButtonBestWidth (empty, 20), 200);

    // Text width of a plain font 0.6 x depth, rounded up, less 2.
    empty.setButtonText ("  Envelope shaper  ");
    EXPECT_EQ (tabs->getTabButtonBestWidth (empty, 20), juce::Font (12.0f).getStringWidth ("Envelope shaper") - 2);
}

TEST_F (Tabs, ExtraComponentTakesAStripOfTheTextArea)
{
    auto& button = *bar.getTabButton (1);
    // The button owns the component it places; the strip follows the size of the one passed in.
    auto place = [&] (juce::TabBarButton::ExtraComponentPlacement placement)
    { button.setExtraComponent (new juce::Component(), placement); };
    juce::Component extra;
    extra.setSize (20, 12);

    // After the text on a bar with tabs at the top: the right-hand strip, inset trunc(0.1 x 30).
    place (juce::TabBarButton::afterText);
    juce::Rectangle<int> text (0, 0, 100, 30);
    EXPECT_EQ (tabs->getTabButtonExtraComponentBounds (button, text, extra), juce::Rectangle<int> (80, 3, 20, 24));
    EXPECT_EQ (text, juce::Rectangle<int> (0, 0, 80, 30));

    // A strip is never deeper than the text area.
    place (juce::TabBarButton::beforeText);
    text = { 0, 0, 10, 30 };
    EXPECT_EQ (tabs->getTabButtonExtraComponentBounds (button, text, extra), juce::Rectangle<int> (0, 0, 10, 30));
    EXPECT_TRUE (text.isEmpty());

    bar.setOrientation (juce::TabbedButtonBar::TabsAtRight);
    text = { 0, 0, 30, 100 };
    EXPECT_EQ (tabs->getTabButtonExtraComponentBounds (button, text, extra), juce::Rectangle<int> (0, 0, 30, 12));
}

TEST_F (Tabs, FillsOutlineAndTextColourFollowTheTabState)
{
    // The front tab's colour is transparent: its fill is invisible and its text white, alpha 0.8.
    auto front = tabImage (0, false, false);
    EXPECT_EQ (qotextlaf::maxAlpha (front.getClippedImage (front.getBounds().reduced (1))), 204);
    EXPECT_EQ (qotextlaf::maxAlpha (tabImage (0, true, false).getClippedImage (front.getBounds().reduced (1))), 255);
    bar.setEnabled (false);
    EXPECT_EQ (qotextlaf::maxAlpha (tabImage (0, false, false).getClippedImage (front.getBounds().reduced (1))), 76);
    bar.setEnabled (true);

    // Outline strips at the top, left and right; the bottom faces the content and stays open.
    const auto back = tabImage (1, false, false);
    const int w = back.getWidth(), h = back.getHeight();
    EXPECT_EQ (back.getPixelAt (w / 2, 0).getARGB(), 0xff00ff00u);
    EXPECT_EQ (back.getPixelAt (0, h / 2).getARGB(), 0xff00ff00u);
    EXPECT_EQ (back.getPixelAt (w - 1, h / 2).getARGB(), 0xff00ff00u);
    EXPECT_EQ (back.getPixelAt (2, h - 1).getARGB(), 0xff202020u);
    EXPECT_EQ (tabImage (1, true, false).getPixelAt (2, h - 1).getARGB(), 0xff343434u);
    EXPECT_EQ (tabImage (1, false, true).getPixelAt (2, h - 1).getARGB(), 0xff202020u);

    // A text colour set on the bar wins, without the alpha factor.
    bar.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffff0000));
    front = tabImage (0, false, false);
    EXPECT_EQ (qotextlaf::maxAlpha (front.getClippedImage (front.getBounds().reduced (1))), 255);
}

TEST_F (Tabs, ShadowAndLineLieBehindTheFrontTab)
{
    // 20 high, tabs at the top: shadow over (-2, 15, w + 4, 7) fading up to y 17; line (0, 19, w, 1).
    for (auto orientation : { juce::TabbedButtonBar::TabsAtTop, juce::TabbedButtonBar::TabsAtLeft })
    {
        bar.setOrientation (orientation);
        const auto image = qoguitest::render (200, 24, [&] (juce::Graphics& g) { tabs->drawTabAreaBehindFrontButton (bar, g, 200, 20); });
        EXPECT_EQ (image.getPixelAt (100, 19).getARGB(), 0xff00ff00u);
        EXPECT_EQ (image.getPixelAt (100, 18).getAlpha(), 0x0a);   // half way along the fade
        EXPECT_EQ (image.getPixelAt (100, 14).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (100, 16).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (100, 21).getAlpha(), 0x14);
        EXPECT_EQ (image.getPixelAt (100, 22).getAlpha(), 0);
    }
}
