#pragma once

#include <cmath>

#include "gui/GuiTestSupport.h"
#include "gui/laf/QoCLAF_Base.h"

#include <gtest/gtest.h>

// Drawing a slider through a look-and-feel headless, and reading what came out.
namespace qoslidertest
{
constexpr float pi = juce::MathConstants<float>::pi;

/** Installs the base look-and-feel as the default, as the editor does, so texts resolve onto the
    embedded faces; released at the end. */
class WithEmbeddedFonts : public ::testing::Test
{
protected:
    void SetUp() override { base->installAsDefault(); }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    juce::SharedResourcePointer<QoCLAF_Base> base;
};

/** The slider painted by the framework through the look-and-feel, as a person would see it. */
inline juce::Image snapshot (juce::Slider& slider, juce::LookAndFeel& laf)
{
    slider.setLookAndFeel (&laf);
    auto image = slider.createComponentSnapshot (slider.getLocalBounds());
    slider.setLookAndFeel (nullptr);
    return image;
}

/** A rotary draw call on the slider's own size with the given position and angles. */
inline juce::Image rotary (juce::LookAndFeel& laf, juce::Slider& slider, float position, float start = 1.25f * pi,
                           float end = 2.75f * pi, int widthArgument = -1)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    return qoguitest::render (w, h, [&] (juce::Graphics& g)
                              { laf.drawRotarySlider (g, 0, 0, widthArgument < 0 ? w : widthArgument, h, position, start, end, slider); });
}

inline bool near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance && std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance;
}

#define EXPECT_PIXEL(image, x, y, colour) \
    EXPECT_TRUE (qoslidertest::near ((image).getPixelAt (x, y), colour)) \
        << "at (" << (x) << ", " << (y) << "): " << (image).getPixelAt (x, y).toDisplayString (true) << " expected " \
        << juce::Colour (colour).toDisplayString (true)

#define EXPECT_CLEAR(image, x, y) \
    EXPECT_EQ ((image).getPixelAt (x, y).getAlpha(), 0) << "at (" << (x) << ", " << (y) << ")"

/** Every pixel equal. */
inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

/** Bounds of the pixels close to the colour (alpha included). */
inline juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Colour colour, int tolerance = 2)
{
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (near (image.getPixelAt (x, y), colour, tolerance))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** How many pixels are close to the colour. */
inline int countNear (const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += near (image.getPixelAt (x, y), colour, 2) ? 1 : 0;
    return count;
}

/** Sum of alpha / 255 down one column: the covered height there. */
inline float columnCoverage (const juce::Image& image, int x)
{
    float sum = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        sum += (float) image.getPixelAt (x, y).getAlpha() / 255.0f;
    return sum;
}
} // namespace qoslidertest
