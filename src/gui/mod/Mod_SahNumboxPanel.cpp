/*
 * Hands the base class the whole description of both boxes, Smooth starting at 0 and Output at 1,
 * so no other setup follows.
 */
#include "gui/mod/Mod_SahNumboxPanel.h"

Mod_SahNumboxPanel::Mod_SahNumboxPanel()
    : ModKnobBlock ({ { "l", "Smooth", "Controls the start smoothness", 0.0f, ModValueText::percent },
                      { "m", "Output", "Controls the output level", 1.0f, ModValueText::hundred } },
                    { juce::SharedResourcePointer<QoVorbel4_ColorTheme>()->colour[QoVorbel4_ColorTheme::rndColour], 0.88f,
                      "Medium", juce::Justification::centredLeft, false, 0.8f })
{
}
