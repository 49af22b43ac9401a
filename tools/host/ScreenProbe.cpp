/*
 * Watches the screen through small grabs, alternating with turns of the message loop so that an
 * editor can go on drawing between two looks. Colours are compared exactly, so a pixel that is off
 * by one step in a channel counts as different.
 */
#include "ScreenProbe.h"

#include "XScreen.h"

#include <juce_events/juce_events.h>

namespace ScreenProbe
{
void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::Colour pixelAt (juce::Point<int> screenPoint)
{
    const auto image = XScreen::grab ({ screenPoint.x, screenPoint.y, 1, 1 });
    // A failed grab reads as transparent black, so waitForColour() normally just tries again.
    return image.isValid() ? image.getPixelAt (0, 0) : juce::Colour();
}

juce::Colour waitForColour (juce::Point<int> screenPoint, juce::Colour expected)
{
    auto colour = pixelAt (screenPoint);
    // The first look comes without a wait; then up to 50 rounds of 100 ms make the five seconds.
    for (int i = 0; i < 50 && colour != expected; ++i)
    {
        settle (100);
        colour = pixelAt (screenPoint);
    }
    return colour;
}

juce::Rectangle<int> changedArea (const juce::Image& before, const juce::Image& after, juce::Rectangle<int> area)
{
    // The bounds start inside out, so the first differing pixel sets all four; right stays -1 when
    // none differs.
    int left = area.getWidth(), top = area.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    if (right < 0)
        return {};
    // The far edges are exclusive, hence the + 1; adding the area's position turns image
    // coordinates into screen coordinates.
    return juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1) + area.getPosition();
}

int countColour (juce::Rectangle<int> area, juce::Colour colour)
{
    const auto image = XScreen::grab (area);
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == colour)
                ++count;
    return count;
}
} // namespace ScreenProbe
