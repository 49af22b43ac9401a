/*
 * Checks the point height at which a QoMessageWindow draws its title and second text, by comparing
 * pixels instead of asking for a font. The window's snapshot and a reference drawing made with
 * plain juce::Graphics calls both go through textInk, which reduces them to the bounds of their
 * bright pixels. Equal bounds mean the same size and the same place. The fixture comes from the
 * text look-and-feel support.
 */
#include "gui/base/QoMessageWindow.h"
#include "gui/laf/TextLafTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using MessageWindowFonts = qotextlaf::EmbeddedFonts;

const juce::Colour textColour (0xffdddddd);

/** Bounds of the bright pixels of image within area: the text drawn onto the black window. */
juce::Rectangle<int> textInk (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto clipped = image.getClippedImage (area);
    juce::Image mask (juce::Image::ARGB, clipped.getWidth(), clipped.getHeight(), true);
    // The half-way threshold separates text from background: textColour has a brightness of about
    // 0.87, while the 0xff505050 handed to the window has about 0.31. Faint antialiased edge
    // pixels drop out too, in both images alike.
    for (int y = 0; y < clipped.getHeight(); ++y)
        for (int x = 0; x < clipped.getWidth(); ++x)
            if (clipped.getPixelAt (x, y).getBrightness() > 0.5f)
                mask.setPixelAt (x, y, juce::Colours::white);
    // The clipped image counts from its own corner, so the bounds are moved back into the
    // coordinates of the whole image.
    return qoguitest::inkBounds (mask).translated (area.getX(), area.getY());
}

/** The ink of text drawn as the window's title and text are drawn, in the typeface "Medium", bold,
    at the given point height. */
juce::Rectangle<int> expectedInk (const juce::String& text, juce::Rectangle<int> area, juce::Rectangle<int> windowBounds,
                                  float points)
{
    const auto image = qoguitest::render (windowBounds.getWidth(), windowBounds.getHeight(), [&] (juce::Graphics& g)
    {
        g.fillAll (juce::Colours::black);
        g.setColour (textColour);
        g.setFont (juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight (points));
        g.drawFittedText (text, area, juce::Justification::centred, 10, 0.1f);
    });
    return textInk (image, area);
}
} // namespace

TEST_F (MessageWindowFonts, TitleAndTextTakeTheirPointHeightFromTheTitleArea)
{
    struct Case
    {
        const char* title;
        const char* text;
        float factor; // the caller's 0.21 without a second text, 0.33 with one
    };

    for (const auto& c : { Case { "Preset folder not found", "", 0.21f },
                           Case { "Folder permission denied.", "Please check the folder permissions.", 0.33f } })
    {
        // The factor passed is 0.21 in both cases. The second case still expects 0.33, so the
        // window has to choose the larger factor itself once it has a second text.
        QoMessageWindow window (c.title, c.text, 0.21f, juce::Colour (0xff505050), textColour);
        window.setBounds (0, 0, 1160, 760);
        const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
        // The height of the title area sets the size of both texts; the text area's own height
        // plays no part in the expectation below.
        const auto points = c.factor * (float) window.getTitleArea().getHeight();

        EXPECT_EQ (textInk (image, window.getTitleArea()).toString(),
                   expectedInk (c.title, window.getTitleArea(), window.getLocalBounds(), points).toString())
            << c.title;
        if (juce::String (c.text).isNotEmpty())
        {
            EXPECT_EQ (textInk (image, window.getTextArea()).toString(),
                       expectedInk (c.text, window.getTextArea(), window.getLocalBounds(), points).toString())
                << c.text;
        }
    }
}
