/*
 * Puts a shared look on a two-way selector and takes it off again before the member holding that
 * look is released.
 */
#include "gui/widgets/ModVerbModButton.h"

ModVerbModButton::ModVerbModButton()
    : QoAsyncSelector ({ "Input", "Tail" }, "Modulation effect will be applied into input or tail signal", 1.0)
{
    setButtonLook (*buttonLaf);
    for (auto& b : buttons)
        b->getProperties().set ("fontsize", (double) 0.78f);
}

ModVerbModButton::~ModVerbModButton()
{
    clearButtonLooks();
}

void ModVerbModButton::resized()
{
    layoutRow (0.48f, 2, 1);
}
