/*
 * Layers overrides on the makers' number box: make.slider() runs first because it writes the
 * colours and font size that the later calls replace or remove.
 */
#include "gui/fx/FxGainBox.h"

namespace FxGainBox
{
void make (FxPanelMakers& make, juce::Slider& slider, const juce::String& name, const juce::String& tooltip)
{
    const auto& c = make.colours().colour;
    make.slider (slider, name, tooltip);
    FxPanelMakers::frameNumberBox (slider, 0.72);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff686868));
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, c[3].darker (0.3f));
    slider.setColour (juce::Slider::thumbColourId, c[35].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    slider.removeColour (juce::Slider::textBoxBackgroundColourId);
    // make.slider() has already applied the makers' velocity parameters through its default
    // argument, so calling this with no arguments puts JUCE's own defaults back.
    slider.setVelocityModeParameters();
}
} // namespace FxGainBox
