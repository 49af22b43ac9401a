#include "gui/fx/FC_UtilityPanl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
const FX_ValueBoxPanelBase::Style utilityStyle { ".fxutil", "UTILITY", 0.85f, 0.95f, 0.7f,
                                          [] (int h) { return (int) (0.32f * (float) h); },
                                          [] (int h) { return (int) (0.02f * (float) h); } };
} // namespace

FC_UtilityPanl::FC_UtilityPanl (int id, FxDataHandler& fxDataToUse)
    : FX_ValueBoxPanelBase (id, fxDataToUse, utilityStyle,
                            { { 'c', "Gain", "Sets the gain level", true, gainText },
                              { 'd', "Pan", "Controls the pan position", true, panText },
                              { 'e', "Width", "Controls the stereo width", false, widthText } })
{
}

juce::String FC_UtilityPanl::panText (double v)
{
    if (v == 0.5)
        return "C";
    return juce::String (v > 0.5 ? "R: " : "L: ") + FxValueText::number (std::floor (std::abs (200.0 * v - 100.0)));
}

juce::String FC_UtilityPanl::widthText (double v)
{
    return juce::String (juce::roundToInt (200.0 * v)) + " %";
}
