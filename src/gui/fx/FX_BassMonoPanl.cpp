/*
 * Supplies the style, the two value boxes and the frequency text of a bass-to-mono panel, and
 * leaves binding and layout to its base class.
 */
#include "gui/fx/FX_BassMonoPanl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
// The two lambdas derive pixel sizes from a height and truncate: 200 gives 66 and 20.
const FX_ValueBoxPanelBase::Style bassMonoStyle { ".fxbassm", "BASSMONO", 0.8f, 0.97f, 0.7f,
                                          [] (int h) { return (int) (0.33f * (float) h); },
                                          [] (int h) { return (int) (0.1f * (float) h); } };

/** ln 50.09 and ln (500.1 / 50.09): the engine's logarithmic crossover range. */
constexpr double lnLowest = 3.9138213873695253, lnSpan = 2.300986691055333;
} // namespace

FX_BassMonoPanl::FX_BassMonoPanl (int id, FxDataHandler& fxDataToUse)
    : FX_ValueBoxPanelBase (id, fxDataToUse, bassMonoStyle,
                            { { 'c', "Freq", "Signal below this frequency will become mono", false, frequencyText },
                              { 'd', "Bass Gain", "Sets the gain level of the mono signal", true, gainText } })
{
}

juce::String FX_BassMonoPanl::frequencyText (double v)
{
    const auto f = std::exp (lnLowest + lnSpan * v);
    // At v = 0.5 the frequency is about 158.27 Hz and shows as 158; at v = 0, 50.09 shows as 50
    // with its hundredths cut.
    const auto shown = f < 100.0 ? FxValueText::floorStep (f, 10.0, tenth) : std::floor (f);
    return FxValueText::number (shown) + " Hz";
}
