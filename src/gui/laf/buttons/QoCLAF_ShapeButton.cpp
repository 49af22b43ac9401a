/*
 * Draws a step-shape button in two passes: a box that shows toggle and hover, then a shape stroked
 * over it. The number read from the caption selects both the shape and its side margins, so
 * iconArea has to be given the same number as stepShape. The text pass does not test for a
 * disabled button, so the shape stays visible there.
 */
#include "gui/laf/buttons/QoCLAF_ShapeButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

juce::Rectangle<float> QoCLAF_ShapeButton::iconArea (int width, int height, int captionNumber)
{
    const auto w = (float) width, h = (float) height;
    // Both margins scale with the height. A button of 100 by 40 gets a side of 14 and an area 72
    // wide for number 0, or 6 and 88 otherwise; the area is 28 high in both cases.
    const auto side = (captionNumber == 0 ? 0.35f : 0.15f) * h;
    return { side, 0.15f * h, juce::jmax (w - 2.0f * side, 0.0f), juce::jmax (h - 0.3f * h, 0.0f) };
}

float QoCLAF_ShapeButton::strokeWidthFor (juce::Rectangle<float> area) noexcept
{
    // An area 28 high gives a width of 1.96. Since the area's height does not depend on the
    // caption, buttons of equal height share one line weight.
    return juce::jlimit (1.0f, 10.0f, 0.07f * area.getHeight());
}

void QoCLAF_ShapeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    const auto outline = QoLafProps::readColour (button, QoLafProps::outlinecolor, juce::Colours::black);
    if (button.getWidth() < 2 || button.getHeight() < 2)
        return;

    const auto box = connectedBox (pixelBox (button), 1.5f, button.getConnectedEdgeFlags());
    const bool enabled = button.isEnabled();
    const auto onColour = colour (button, juce::TextButton::buttonOnColourId);

    if (enabled && button.getToggleState())
        fill (g, box, onColour);
    stroke (g, box, outline, 1.0f);
    // Same width as the outline, so the hover ring replaces its colour and does not add a second
    // line.
    if (enabled && highlighted)
        stroke (g, box, onColour, 1.0f);
}

void QoCLAF_ShapeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    // The caption's leading integer, as C's atoi reads it: 0 when it does not start with one.
    const int number = button.getButtonText().getIntValue();
    const auto area = iconArea (button.getWidth(), button.getHeight(), number);
    const auto shape = fitted (icons->stepShape (number), area);

    stroke (g, shape, colour (button, button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
            strokeWidthFor (area));
}
