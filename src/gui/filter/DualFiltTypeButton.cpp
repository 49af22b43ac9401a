/*
 * A three-way selector that adds only its entries, its row split and a style to the shared base
 * class.
 */
#include "gui/filter/DualFiltTypeButton.h"

// Static because both selectors pass the result to their base constructor, before their own object
// is complete.
FilterSelectorButtons::Style DualFiltTypeButton::dualStyle()
{
    const juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    const auto& c = theme->colour;
    return { (double) 0.75f, juce::Colour (0xff101010), c[3].brighter (0.2f), c[4].darker (0.05f), c[3].darker (0.05f),
             juce::Colour (0xff101010), false };
}

DualFiltTypeButton::DualFiltTypeButton()
    : FilterSelectorButtons ({ "LP", "BP", "HP" }, { "Lowpass", "Bandpass", "Highpass" }, dualStyle())
{
}

void DualFiltTypeButton::resized()
{
    layoutSplitRow (0.3333f);
}
