/*
 * Styles a stacked column of three mode buttons with shades derived from the shared theme. The
 * mode names and routingTexts go to the base class as parallel lists, so both must keep the same
 * order and length.
 */
#include "gui/filter/ResoModeButton.h"

const juce::StringArray ResoModeButton::routingTexts { "LFO1 > BP1, BP2, BP3", "LFO1 > BP1, BP3, LFO2 > BP2",
                                                       "LFO1 > BP1, LFO1(inv) > BP2, LFO2 > BP3" };

namespace
{
FilterSelectorButtons::Style routingStyle()
{
    const juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    const auto& c = theme->colour;
    return { (double) 0.73f, c[1].darker (0.1f), c[3].brighter (0.1f), c[5].darker (0.1f), c[3].darker (0.2f),
             juce::Colour (0xff121212), true };
}
} // namespace

ResoModeButton::ResoModeButton()
    : FilterSelectorButtons ({ "Mode1", "Mode2", "Mode3" }, routingTexts, routingStyle())
{
}

void ResoModeButton::resized()
{
    layoutColumn (0.32f);
}
