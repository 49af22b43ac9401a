#pragma once

#include "gui/filter/FilterSelectorButtons.h"

/** The SVF's offset range, "1Oct", "2Oct" or "3Oct" stacked top to bottom, bound to the host
    parameter "A1_h0". [message thread] */
class SvfRangeButton : public FilterSelectorButtons
{
public:
    SvfRangeButton();

    void resized() override;
};
