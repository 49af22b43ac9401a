/*
 * Sets up a three-choice selector; the destructor clears the look first, because buttonLaf is
 * released before the base class is destroyed.
 */
#include "gui/widgets/VowelModeButton.h"

VowelModeButton::VowelModeButton()
    : QoAsyncSelector ({ "Men", "Women", "Children" }, "Selects the vowel character", 2.0)
{
    setButtonLook (*buttonLaf);
    for (auto& b : buttons)
        b->getProperties().set ("fontsize", (double) 0.72f);
    connectEdges (false);
}

VowelModeButton::~VowelModeButton()
{
    clearButtonLooks();
}

void VowelModeButton::resized()
{
    layoutRow (0.32f, 2, 1);
}
