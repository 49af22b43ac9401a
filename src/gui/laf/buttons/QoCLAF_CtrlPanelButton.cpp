/*
 * Paints box, content and hover ring in one background pass, in that order, so that each layer
 * lies over the one before. One rounded path serves the fill, the outline and the ring, which
 * keeps them aligned.
 */
#include "gui/laf/buttons/QoCLAF_CtrlPanelButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_CtrlPanelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const auto& caption = button.getButtonText();
    const bool enabled = button.isEnabled();
    // Unlike the button's own down state, isMouseButtonDown stays true when the pressed pointer is
    // dragged off the button.
    const bool on = enabled && (button.getToggleState() || button.isMouseButtonDown());
    const auto onColour = colour (button, juce::TextButton::buttonOnColourId);

    g.fillAll (colour (button, juce::TextButton::buttonColourId));
    const auto box = roundedBox (shrunk (button.getLocalBounds().toFloat(), 0.5f), 1.8f);
    if (on)
        fill (g, box, onColour);
    stroke (g, box, QoLafProps::readColour (button, QoLafProps::outlinecolor, juce::Colour (0xff808080)), 1.0f);

    if (! enabled || caption == "----")
        return;

    // Trims 12 % at top and bottom: a height of 25 gives y = 3 and a height of 19.
    const juce::Rectangle<float> area (0.0f, 0.12f * h, w, juce::jmax (0.0f, h - 0.24f * h));

    if (QoLafProps::readFlag (button, QoLafProps::svg, 0) == 1)
    {
        // Stays empty for a caption not listed below, and filling an empty path draws nothing.
        juce::Path icon;
        auto iconArea = area;
        if (caption == "Menu")
        {
            icon = icons->get (QoIconId::svgMenu);
            // The menu icon alone gets a further margin, 1.9 pixels for an area 19 high.
            iconArea = shrunk (area, 0.1f * area.getHeight());
        }
        else if (caption == "Trash")
        {
            icon = icons->get (QoIconId::svgTrash);
        }
        else if (caption == "Dice")
        {
            icon = icons->get (QoIconId::svgDice);
        }

        fill (g, fitted (icon, iconArea), colour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    }
    else
    {
        // The text keeps the label colour whether the button is on or off; only the icons switch
        // colour.
        QoCLAF_Base::drawText (g, caption, QoLafProps::readText (button, QoLafProps::fontface, "Medium"), area,
                               QoLafProps::readText (button, QoLafProps::fontsize, "0.65").getFloatValue(),
                               colour (button, juce::Label::textColourId), juce::Justification::centred);
    }

    if (highlighted)
        stroke (g, box, onColour, 2.0f);
}
