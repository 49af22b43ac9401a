/*
 * Describes the LFO's extra knobs to ModKnobBlock, which builds them.
 */
#include "gui/mod/Mod_LfoExpansionPanel.h"

// Rows must keep the order of enum Knob, because Mod_LfoPanel fetches knobs by that index. The
// theme is fetched here as a temporary for the base constructor's use.
Mod_LfoExpansionPanel::Mod_LfoExpansionPanel()
    : ModKnobBlock ({ { "l", "Phase", "Adjusts the start phase of the LFO", 0.0f, ModValueText::degrees, false, true },
                      { "m", "Offset", "Adjusts the offset level of the LFO", 0.5f, ModValueText::signedHundred, true, true },
                      { "n", "Smooth", "Controls the smoothness", 0.0f, ModValueText::percent },
                      { "o", "Level", "Controls the output level", 1.0f, ModValueText::hundred, false, true } },
                    { juce::SharedResourcePointer<QoVorbel4_ColorTheme>()->colour[QoVorbel4_ColorTheme::lfoColour], 0.88f,
                      "Regular", juce::Justification::centredLeft, true, 0.8f })
{
}
