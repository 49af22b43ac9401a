/*
 * Stacks three filter-type buttons whose labels and tooltips are matched by position.
 */
#include "gui/filter/Resonator_FilterTypeButton.h"

namespace
{
FilterSelectorButtons::Style typeStyle (const QoVorbel4_ColorTheme& theme)
{
    const auto& c = theme.colour;
    return { (double) 0.72f, c[1].darker (0.2f), c[3].brighter (0.3f), c[5].darker (0.2f), c[3].darker (0.1f),
             juce::Colour (0xff121212), true };
}
} // namespace

// The temporary theme pointer lives until the base constructor returns, long enough for typeStyle
// to derive its colours from the referenced theme.
Resonator_FilterTypeButton::Resonator_FilterTypeButton (bool)
    : FilterSelectorButtons ({ "LP", "HP", "BP" }, { "Lowpass", "Highpass", "Bandpass" },
                             typeStyle (*juce::SharedResourcePointer<QoVorbel4_ColorTheme>()))
{
    for (auto& b : buttons)
        b->getProperties().set ("cornerfactor", 4.5);
}

void Resonator_FilterTypeButton::resized()
{
    layoutColumn (0.33f);
}
