#pragma once

#include "gui/filter/FilterSelectorButtons.h"

/** The 3BP's LFO routing, "Mode1" to "Mode3" stacked top to bottom, bound to the host parameter
    "A2_a0"; each button's tooltip tells its routing. [message thread] */
class ResoModeButton : public FilterSelectorButtons
{
public:
    static const juce::StringArray routingTexts;

    ResoModeButton();

    void resized() override;
};
