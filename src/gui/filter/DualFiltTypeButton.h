#pragma once

#include "gui/filter/FilterSelectorButtons.h"

/** A dual filter's ladder type, "LP", "BP" or "HP", bound to "A3_c0" (filter 1) or "A3_j0"
    (filter 2). [message thread] */
class DualFiltTypeButton : public FilterSelectorButtons
{
public:
    DualFiltTypeButton();

    /** The look of both dual selectors (mode and type). */
    static Style dualStyle();

    void resized() override;
};
