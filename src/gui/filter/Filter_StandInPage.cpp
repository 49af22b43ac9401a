/*
 * Draws the type name centred in bold at 12 % of the page height, in the accent colour at half
 * opacity, or a quarter when disabled.
 */
#include "gui/filter/Filter_StandInPage.h"

Filter_StandInPage::Filter_StandInPage (const juce::String& name)
    : typeName (name)
{
}

void Filter_StandInPage::paint (juce::Graphics& g)
{
    g.setColour (theme->colour[QoVorbel4_ColorTheme::accent].withAlpha (isEnabled() ? 0.5f : 0.25f));
    g.setFont (juce::Font ("Medium", 0.12f * (float) getHeight(), juce::Font::bold));
    g.drawText (typeName, getLocalBounds(), juce::Justification::centred, false);
}
