/*
 * Supplies the pitch shifter's style, its four knob rows and its value texts to the shared shifter
 * panel, which does the building and binding. The rows point at this class's static text
 * functions, so a range and the formula that reads it must change together.
 */
#include "gui/fx/FX_PchShifterPnl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
const FX_ShifterPanelBase::Style pitchShifterStyle { ".fxpshifter", "PITCH SHIFTER", 0.7f, 0.8f, 0.24f, 0.14f, 0.47f, 0.07f };

const FX_ShifterPanelBase::KnobRows& pitchShifterRows()
{
    using P = FX_PchShifterPnl;
    // Tune's slider holds semitones themselves, while the other three run from 0 to 1 and are
    // scaled in their text functions.
    static const FX_ShifterPanelBase::KnobRows rows { {
        { 'c', "Tune", "Sets the pitch shift in semitones", 0.9f, { -12.0, 12.0, 1.0 }, 0.0f, true, P::tuneText },
        { 'd', "Fine", "Sets the pitch shift in cents", 0.9f, { 0.0, 1.0 }, 0.5f, true, P::fineText },
        { 'e', "Grain Size", "Sets the grain size", 0.75f, { 0.0, 1.0 }, 0.5f, false, P::grainText },
        { 'f', "Mix", "Adjusts the mix balance", 0.9f, { 0.0, 1.0 }, 1.0f, false, [] (double v) { return FxValueText::percentHalfEven (v); } },
    } };
    return rows;
}
} // namespace

FX_PchShifterPnl::FX_PchShifterPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ShifterPanelBase (id, fxDataToUse, pitchShifterStyle, pitchShifterRows(), {})
{
}

juce::String FX_PchShifterPnl::tuneText (double semitones)
{
    return juce::String (semitones > 0.0 ? "+" : "") + FxValueText::number (FxValueText::roundHalfEven (semitones)) + " st";
}

juce::String FX_PchShifterPnl::fineText (double v)
{
    // Floor moves negative values away from zero: 0.745 reads "+24 ct" but 0.255 reads "-25 ct".
    return juce::String (v > 0.5 ? "+" : "") + FxValueText::number (std::floor ((v - 0.5) * 100.0)) + " ct";
}

juce::String FX_PchShifterPnl::grainText (double v)
{
    // Runs from 5 to 150 ms; the middle, 0.5, gives 77.5 and reads "78 ms".
    return FxValueText::number (FxValueText::roundHalfEven (145.0 * v + 5.0)) + " ms";
}

void FX_PchShifterPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    bindKnobs (rackTree, attacher);
    finishBinding (attacher, {});
}
