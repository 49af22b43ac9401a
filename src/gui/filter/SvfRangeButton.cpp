/*
 * Supplies the colours, captions and column layout for a three-way range choice.
 */
#include "gui/filter/SvfRangeButton.h"

namespace
{
FilterSelectorButtons::Style rangeStyle (const QoVorbel4_ColorTheme& theme)
{
    const auto& c = theme.colour;
    return { (double) 0.73f, c[1], c[3].brighter (0.2f), c[3].withAlpha ((juce::uint8) 0x33), c[3].darker (0.05f),
             juce::Colour (0xff101010), true };
}
} // namespace

// The base's arguments are evaluated before inherited members exist, so the theme comes from a
// temporary shared pointer; the body can use theme.
SvfRangeButton::SvfRangeButton()
    : FilterSelectorButtons ({ "1Oct", "2Oct", "3Oct" }, { "Sets the frequency offset range" },
                             rangeStyle (*juce::SharedResourcePointer<QoVorbel4_ColorTheme>()))
{
    for (auto& b : buttons)
        b->getProperties().set ("bgcolor", juce::String::toHexString ((int) theme->colour[4].getARGB()));
}

void SvfRangeButton::resized()
{
    layoutColumn (0.3f);
}
