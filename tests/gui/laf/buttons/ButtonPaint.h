#pragma once

#include <algorithm>
#include <climits>
#include <memory>

#include "gui/GuiTestSupport.h"
#include "gui/laf/QoCLAF_Base.h"

#include <gtest/gtest.h>

// Paints a text button through a button look-and-feel headless: background, then text, as a
// juce::TextButton paints itself, with the hover flag given.
namespace qobuttontest
{
struct ButtonColours
{
    juce::Colour off { 0xff202020 }, on { 0xffd0d0d0 }, textOff { 0xffa0a0a0 }, textOn { 0xff4e4e4e };
};

inline std::unique_ptr<juce::TextButton> makeButton (const juce::String& text, int width, int height, ButtonColours c = {})
{
    auto b = std::make_unique<juce::TextButton> (text);
    b->setSize (width, height);
    b->setColour (juce::TextButton::buttonColourId, c.off);
    b->setColour (juce::TextButton::buttonOnColourId, c.on);
    b->setColour (juce::TextButton::textColourOffId, c.textOff);
    b->setColour (juce::TextButton::textColourOnId, c.textOn);
    return b;
}

inline juce::Image paint (juce::LookAndFeel& laf, juce::TextButton& b, bool highlighted = false)
{
    const bool down = b.getState() == juce::Button::buttonDown;
    return qoguitest::render (b.getWidth(), b.getHeight(), [&] (juce::Graphics& g)
    {
        laf.drawButtonBackground (g, b, {}, highlighted || down, down);
        laf.drawButtonText (g, b, highlighted || down, down);
    });
}

inline juce::Image mirrored (const juce::Image& image)
{
    juce::Image result (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result.setPixelAt (image.getWidth() - 1 - x, y, image.getPixelAt (x, y));
    return result;
}

/** Largest difference of any premultiplied channel of any pixel (unpremultiplied colours of
    faint pixels magnify rounding). */
inline int maxDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y).getPixelARGB(), q = b.getPixelAt (x, y).getPixelARGB();
            worst = std::max ({ worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
        }
    return worst;
}

inline bool sameImage (const juce::Image& a, const juce::Image& b) { return maxDifference (a, b) == 0; }

/** Bounds of the pixels that differ from the colour. */
inline juce::Rectangle<int> boundsNotOf (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> within = {})
{
    if (within.isEmpty())
        within = image.getBounds();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = within.getY(); y < within.getBottom(); ++y)
        for (int x = within.getX(); x < within.getRight(); ++x)
            if (image.getPixelAt (x, y) != colour)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** The base look-and-feel installed as the default, as the editor does, so that typeface names
    resolve onto the embedded fonts. */
class InstalledFonts : public ::testing::Test
{
protected:
    void SetUp() override { base->installAsDefault(); }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    juce::SharedResourcePointer<QoCLAF_Base> base;
};
} // namespace qobuttontest
