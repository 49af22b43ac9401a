#pragma once

#include "gui/filter/FilterSelectorButtons.h"

/** The resonator's input-filter type, "LP", "HP" or "BP" stacked top to bottom, bound to the
    tree property "A6_v1" (0 .. 2). [message thread] */
class Resonator_FilterTypeButton : public FilterSelectorButtons
{
public:
    explicit Resonator_FilterTypeButton (bool unused = false);

    void resized() override;
};
