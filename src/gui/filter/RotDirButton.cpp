/*
 * Styles a pair of exclusive choices and lays them edge to edge near the centre; the size floors
 * keep the bounds from going negative.
 */
#include "gui/filter/RotDirButton.h"

RotDirButton::RotDirButton()
    : QoSelectorButtons ({ "1", "2" }, { "Sets the rotation direction" })
{
    setButtonLook (*buttonLaf);
    setButtonColours (juce::Colour (0xffe0e0e0), theme->colour[7], juce::Colour (0xff555555), juce::Colour (0xff101010));
    for (auto& b : buttons)
        b->setOpaque (true);
    connectEdges (false);
}

RotDirButton::~RotDirButton()
{
    clearButtonLooks();
}

void RotDirButton::resized()
{
    const int w = juce::jmax (getWidth(), 4);
    const int h = juce::jmax (getHeight(), 4) - 4;
    // A width of 100 gives b = 45 and x0 = 4, so the buttons span 4 to 49 and 49 to 94.
    const int b = (int) (0.47 * (double) (w - 4));
    const int x0 = (int) ((double) (w - 2 * b - 6) * 0.5) + 2;
    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).setBounds (x0 + i * b, 2, b, h);
}
