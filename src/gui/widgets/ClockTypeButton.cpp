/*
 * Dresses the inherited selector as a three-button note-kind row, taking captions, look and theme
 * colours at construction and its layout on each resize.
 */
#include "gui/widgets/ClockTypeButton.h"

const juce::StringArray ClockTypeButton::captions { "N", "T", "D" };
const juce::StringArray ClockTypeButton::tooltips { "The clock becomes normal notes", "The clock becomes triplet notes",
                                                    "The clock becomes dotted notes" };

ClockTypeButton::ClockTypeButton (bool)
    : QoSelectorButtons (captions, tooltips)
{
    setButtonLook (*buttonLaf);
    applySelectorColours (theme->colour[17]);
    connectEdges (false);
}

ClockTypeButton::~ClockTypeButton()
{
    // Must happen in this body: buttonLaf is released right after it, while the base class's
    // buttons live on a little longer.
    clearButtonLooks();
}

void ClockTypeButton::applySelectorColours (juce::Colour offColour)
{
    const auto& c = theme->colour;
    for (auto& b : buttons)
    {
        b->getProperties().set ("fontsize", 1.0);
        b->getProperties().set ("outlinecolor", juce::String::toHexString ((int) c[16].darker (0.5f).getARGB()));
    }
    setButtonColours (c[16], offColour, c[19], c[18]);
}

void ClockTypeButton::resized()
{
    layoutRow (0.32f, 2, 1);
}
