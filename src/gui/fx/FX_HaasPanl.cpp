#include "gui/fx/FX_HaasPanl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
// One row in the middle band: a third of the height (truncated) above and below it.
const FX_ValueBoxPanelBase::Style haasStyle { ".fxhaas", "HAAS", 0.85f, 0.91f, 0.6f,
                                          [] (int h) { return h - 2 * (int) (0.33f * (float) h); },
                                          [] (int) { return 0; } };
} // namespace

FX_HaasPanl::FX_HaasPanl (int id, FxDataHandler& fxDataToUse)
    : FX_ValueBoxPanelBase (id, fxDataToUse, haasStyle, { { 'c', "Delay", "Sets the delay time", true, delayText } })
{
}

juce::String FX_HaasPanl::delayText (double v)
{
    if (v == 0.5)
        return "---";
    return juce::String (v > 0.5 ? "R: " : "L: ") + FxValueText::number (std::floor (std::abs (80.0 * v - 40.0))) + " ms";
}
