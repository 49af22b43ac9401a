/*
 * Describes two entries, Shape then Size, to ModKnobBlock; the theme is fetched through a
 * temporary pointer because the base is built before any member exists.
 */
#include "gui/mod/TwodLfoNumboxPanel.h"

TwodLfoNumboxPanel::TwodLfoNumboxPanel()
    : ModKnobBlock ({ { "l", "Shape", "Controls the shape", 0.0f, ModValueText::hundred, false, true },
                      { "m", "Size", "Controls the shape size", 1.0f, ModValueText::hundred, false, true } },
                    { juce::SharedResourcePointer<QoVorbel4_ColorTheme>()->colour[QoVorbel4_ColorTheme::twodLfoColour], 0.88f,
                      "Regular", juce::Justification::centredLeft, false, 0.8f })
{
}
