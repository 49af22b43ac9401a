#pragma once

#include "gui/MessageLoopWaits.h"

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

// Headless drawing helpers for the GUI tests: draw into an image, then read pixels and ink; and
// the message-loop waits.
namespace qoguitest
{
inline juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

/** Smallest rectangle holding every pixel whose alpha is at least minAlpha (empty if none). */
inline juce::Rectangle<int> inkBounds (const juce::Image& image, int minAlpha = 128)
{
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() >= minAlpha)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** Ink bounds of the image's columns from x on. */
inline juce::Rectangle<int> inkBoundsFrom (const juce::Image& image, int x, int minAlpha = 128)
{
    return inkBounds (image.getClippedImage ({ x, 0, image.getWidth() - x, image.getHeight() }), minAlpha);
}
} // namespace qoguitest
