/*
 * Draws the background, icon and hover frame all in the background pass; the text pass is empty,
 * so the caption never shows. The picture comes from a named property looked up in a table, and
 * the flag fixed at construction decides whether the area is filled first.
 */
#include "gui/laf/buttons/QoCLAF_SvgButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

namespace
{
// "minimize" is chosen apart: its triangle follows the toggle state.
const QoButtonDrawing::NamedIcon namedIcons[] = {
    { "power", QoIconId::onoffSvgData },      { "menu", QoIconId::menuSvgData },  { "<", QoIconId::arrowLeftSvgData },
    { ">", QoIconId::arrowRightSvgData },     { "mod", QoIconId::modSvgData },    { "show", QoIconId::svgCircleArrow },
    { "sync", QoIconId::svgMetronome },       { "rev", QoIconId::svgBack },       { "lock", QoIconId::svgLock },
};
} // namespace

void QoCLAF_SvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    if (withBackground)
        g.fillAll (colour (button, juce::TextButton::buttonColourId));

    const bool toggled = button.getToggleState();
    const auto name = QoLafProps::readText (button, QoLafProps::svgname, {});

    // Stays empty when the name matches nothing, and then no icon is painted.
    juce::Path icon;
    if (name == "minimize")
        icon = icons->get (toggled ? QoIconId::panelShowSvgData : QoIconId::panelHideSvgData);
    // The search does not stop at a match, so if a name were listed twice the later row would win.
    for (const auto& row : namedIcons)
        if (name == row.name)
            icon = icons->get (row.icon);

    const auto area = shrunk (button.getLocalBounds().toFloat(), 0.01f * (float) button.getHeight());
    const auto scale = QoLafProps::readText (button, QoLafProps::scale, "1.0").getFloatValue();
    // The scale is applied after fitting, about the area's centre, so a value above 1 can carry
    // the icon past the area while it stays centred.
    fill (g, scaledAbout (fitted (icon, area), scale, area.getCentre()),
          colour (button, toggled && button.isEnabled() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    if (highlighted)
        drawHoverFrame (g, button);
}
