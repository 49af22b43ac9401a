#pragma once

#include "gui/GuiTestSupport.h"
#include "gui/laf/QoCLAF_Base.h"

#include <gtest/gtest.h>

// Helpers for the tests of the text, menu, tab and waveform look-and-feels.
namespace qotextlaf
{
/** The shared base installed as the default look-and-feel, as the editor does, so that every
    typeface name resolves onto the embedded faces. */
class EmbeddedFonts : public ::testing::Test
{
protected:
    void SetUp() override { base->installAsDefault(); }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    juce::SharedResourcePointer<QoCLAF_Base> base;
};

/** Channels within a tolerance: images store premultiplied colours, so a translucent pixel reads
    back a few steps off. */
inline bool nearColour (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getAlpha() - b.getAlpha()) <= 1 && std::abs (a.getRed() - b.getRed()) <= tolerance
           && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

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

inline int maxAlpha (const juce::Image& image)
{
    int result = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result = juce::jmax (result, (int) image.getPixelAt (x, y).getAlpha());
    return result;
}

/** The component painted as the framework paints it, into a transparent image of its size. */
inline juce::Image snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** A component that installs a look-and-feel and takes it off again before it goes. */
template <typename ComponentType>
struct Styled : ComponentType
{
    template <typename... Args>
    explicit Styled (juce::LookAndFeel& laf, Args&&... args) : ComponentType (std::forward<Args> (args)...)
    {
        this->setLookAndFeel (&laf);
    }

    ~Styled() override { this->setLookAndFeel (nullptr); }
};
} // namespace qotextlaf
