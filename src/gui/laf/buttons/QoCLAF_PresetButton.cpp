/*
 * Draws a menu bar button in two passes, the box first and then an icon or a line of text chosen
 * by the caption. Unlike a button that drops its content when disabled, this one stays readable:
 * both passes darken their colours instead. The icon table is searched first, and only a caption
 * with no row there reaches the text drawing at the end.
 */
#include "gui/laf/buttons/QoCLAF_PresetButton.h"

#include <optional>

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

namespace
{
struct PresetCaptionIcon
{
    const char* caption;
    std::optional<QoIconId> icon; // none: the caption draws nothing
    // Fraction of the button height left free above and below the icon; the smaller value makes
    // "Undo" and "Redo" larger.
    float insetFactor;
};

const PresetCaptionIcon presetCaptionIcons[] = {
    { "<", QoIconId::arrowLeftSvgData, 0.25f },   { ">", QoIconId::arrowRightSvgData, 0.25f },
    { "Menu", QoIconId::menuSvgData, 0.25f },     { "Undo", QoIconId::undoSvgData, 0.17f },
    { "Redo", QoIconId::redoSvgData, 0.17f },     { "Bottom", std::nullopt, 0.0f },
};
} // namespace

void QoCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    const auto r = pixelBox (button);
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;

    const auto box = connectedBox (r, 8.0f, button.getConnectedEdgeFlags());
    const bool enabled = button.isEnabled(), toggled = button.getToggleState();
    const auto onColour = colour (button, juce::TextButton::buttonOnColourId);
    const auto offColour = colour (button, juce::TextButton::buttonColourId);

    // A disabled button that is toggled keeps a darkened on colour, so its state can still be
    // told.
    fill (g, box, toggled ? (enabled ? onColour : onColour.darker (0.38f)) : offColour);

    if (highlighted && enabled)
    {
        // Painted over the first fill, so with a translucent colour both layers show.
        fill (g, box, toggled ? onColour.darker (0.2f) : offColour.darker (0.55f));
        stroke (g, box, onColour, 1.0f);
    }
}

void QoCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    const auto w = button.getWidth(), h = button.getHeight();
    const auto heightFactor = QoLafProps::readText (button, QoLafProps::fontsize, "0.65").getFloatValue();
    g.setFont (juce::Font ("Medium", 12.0f, juce::Font::bold).withPointHeight (heightFactor * (float) h));

    const bool toggled = button.getToggleState();
    auto ink = colour (button, isOn (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (! button.isEnabled())
        ink = ink.darker (0.8f);
    // Comes last on purpose of precedence: while toggled, this colour replaces both the chosen ink
    // and its disabled darkening.
    if (toggled)
        ink = QoLafProps::readColour (button, QoLafProps::svgoncolor, juce::Colour (0xff616263));

    const auto& caption = button.getButtonText();
    for (const auto& row : presetCaptionIcons)
    {
        if (caption != row.caption)
            continue;

        if (row.icon.has_value())
        {
            // Truncated to whole pixels: a height of 30 with factor 0.25 gives 7, leaving an icon
            // area 16 high.
            const int i = (int) (row.insetFactor * (float) h);
            const juce::Rectangle<float> area (0.0f, (float) i, (float) juce::jmax (0, w), (float) juce::jmax (0, h - 2 * i));
            fill (g, fitted (icons->get (*row.icon), area), ink);
        }
        // Returns for a row without an icon too, which keeps "Bottom" from being written out as
        // text.
        return;
    }

    g.setColour (ink);
    // One line only: text that is too wide is squeezed horizontally, down to 0.3 of its width,
    // before it is cut short with an ellipsis.
    g.drawFittedText (caption, 0, 0, w, h, juce::Justification::centred, 1, 0.3f);
}
