/*
 * Supplies the boxes, path fitting and painting steps for drawing buttons. The rectangle helpers
 * derive insets from the component's size, the path helpers turn rectangles or icons into placed
 * paths, and drawStateBox combines them with the button's state and properties.
 */
#include "gui/laf/buttons/QoButtonDrawing.h"

#include "gui/laf/QoLafProperties.h"

namespace QoButtonDrawing
{
juce::Rectangle<float> pixelBox (const juce::Component& c)
{
    return { 0.5f, 0.5f, (float) c.getWidth() - 1.0f, (float) c.getHeight() - 1.0f };
}

juce::Rectangle<float> shrunk (juce::Rectangle<float> r, float d)
{
    return { r.getX() + d, r.getY() + d, juce::jmax (0.0f, r.getWidth() - 2.0f * d), juce::jmax (0.0f, r.getHeight() - 2.0f * d) };
}

juce::Rectangle<float> truncatedInset (const juce::Component& c, float factor)
{
    // Rounds down to whole pixels: height 25 with factor 0.15 gives 3, used on all four sides.
    const int i = (int) ((float) c.getHeight() * factor);
    return juce::Rectangle<int> (i, i, juce::jmax (0, c.getWidth() - 2 * i), juce::jmax (0, c.getHeight() - 2 * i)).toFloat();
}

juce::Rectangle<float> insetBox (const juce::Component& c)
{
    const auto w = (float) c.getWidth(), h = (float) c.getHeight();
    // Side margins also follow the height: 100 by 20 gives x 1.2, y 2, width 97.6, height 16.
    return { 0.06f * h, 0.1f * h, juce::jmax (0.0f, w - 0.12f * h), juce::jmax (0.0f, h - 0.2f * h) };
}

juce::Path connectedBox (juce::Rectangle<float> r, float cornerSize, int flags)
{
    const bool left = (flags & juce::Button::ConnectedOnLeft) != 0, right = (flags & juce::Button::ConnectedOnRight) != 0;
    const bool top = (flags & juce::Button::ConnectedOnTop) != 0, bottom = (flags & juce::Button::ConnectedOnBottom) != 0;

    juce::Path path;
    // A corner is rounded only if neither edge meeting there is connected, so ConnectedOnLeft
    // squares both left corners.
    path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), cornerSize, cornerSize,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    return path;
}

juce::Path roundedBox (juce::Rectangle<float> r, float cornerSize)
{
    return connectedBox (r, cornerSize, 0);
}

juce::Path fitted (juce::Path icon, juce::Rectangle<float> area)
{
    // JUCE leaves the transform the identity for an empty area or empty icon bounds.
    icon.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
    return icon;
}

juce::Path scaledAbout (juce::Path path, float s, juce::Point<float> pivot)
{
    path.applyTransform (juce::AffineTransform::scale (s, s, pivot.x, pivot.y));
    return path;
}

void stroke (juce::Graphics& g, const juce::Path& path, juce::Colour c, float thickness)
{
    g.setColour (c);
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void strokeRect (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, float thickness)
{
    juce::Path path;
    path.addRectangle (r);
    stroke (g, path, c, thickness);
}

void fill (juce::Graphics& g, const juce::Path& path, juce::Colour c)
{
    g.setColour (c);
    g.fillPath (path);
}

void drawStateBox (juce::Graphics& g, juce::Button& button, bool highlighted, bool withOutline)
{
    const auto box = pixelBox (button);
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;

    const auto path = connectedBox (box, QoLafProps::readNumber (button, QoLafProps::cornerfactor, 2.0f),
                                    button.getConnectedEdgeFlags());
    const bool enabled = button.isEnabled();
    const auto onColour = colour (button, juce::TextButton::buttonOnColourId);

    // A disabled button takes the normal colour even when it is on.
    fill (g, path, enabled && isOn (button) ? onColour : colour (button, juce::TextButton::buttonColourId));

    // Without an outlinecolor property the default is transparent, so no outline shows.
    if (withOutline)
        stroke (g, path, QoLafProps::readColour (button, QoLafProps::outlinecolor, juce::Colour()), 0.8f);

    // Painted last so that the highlight lies over the outline.
    if (enabled && highlighted)
        stroke (g, path, onColour.brighter (0.1f), 1.0f);
}

void drawHoverFrame (juce::Graphics& g, const juce::Component& c)
{
    g.setColour (juce::Colour (0xffaaaaaa));
    // drawRect keeps its line inside the rectangle, so no half-unit inset is needed here.
    g.drawRect (c.getLocalBounds().toFloat(), 1.0f);
}
} // namespace QoButtonDrawing
