/*
 * Turns knob positions into ratio, attack and release text, each scaled from the shared curve.
 */
#include "gui/fx/FxDynamicsText.h"

#include "gui/fx/FxValueText.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace FxDynamicsText
{
double curve (double v)
{
    static const juce::dsp::LookupTableTransform<double> table (FxValueText::expCurve20, 0.0, 1.0, 128);
    return table.processSample (v);
}

juce::String ratioText (double v)
{
    // The factor 901 makes up for the curve ending at 0.99896: the top gives 1000.06, cut to 1000,
    // hence 10, where 900 would give 9.99.
    return FxValueText::number (std::floor (901.0 * curve (v) + 100.0) * 0.01) + "  :  1";
}

juce::String attackText (double v)
{
    const auto t = 1.0 + 499.6 * curve (v);
    return FxValueText::number (t < 100.0 ? FxValueText::floorStep (t, 100.0, 0.01) : FxValueText::floorStep (t, 10.0, 0.1)) + " ms";
}

juce::String releaseText (double v)
{
    return FxValueText::cutBands (10.0 + 1191.5 * curve (v)) + " ms";
}
} // namespace FxDynamicsText
