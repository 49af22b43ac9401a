/*
 * Adds a mode selector and a mode-dependent Gain knob to the shared filter panel. The selector's
 * followed hook and the base's applyOwnRules hook both lead to applyGainRule, which reads the
 * current mode and enables or disables the knob with its caption.
 */
#include "gui/fx/FX_BiquadPnl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
// Index of the Gain row in biquadKnobRows, used for both knobs and captions; it must follow if the
// rows are reordered.
constexpr int gainKnob = 2;
/** The highest mode without a gain: "NOTCH". */
constexpr int lastModeWithoutGain = 3;

const FX_FilterUnitPanelBase::KnobRows& biquadKnobRows()
{
    static const FX_FilterUnitPanelBase::KnobRows rows { {
        { "Cutoff", "Sets the cutoff frequency", 'c', 0.5f, false, FX_FilterUnitPanelBase::cutoffText },
        { "Q", "Sets the q factor", 'd', 0.5f, false, FX_BiquadPnl::qText },
        { "Gain", "Sets the gain", 'e', 0.5f, true, FxValueText::gainDb12 },
    } };
    return rows;
}

/** Defaults in the order initialize writes them. */
std::vector<FxUnitDefaults::Control> biquadDefaults()
{
    return { { 'f', 0.0, false }, { 'c', 0.5, true }, { 'd', 0.5, true }, { 'e', 0.5, true } };
}
} // namespace

BiquadModeButton::BiquadModeButton()
    : FilterModeButton ({ "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI" }, 0.1425f)
{
}

void BiquadModeButton::followed()
{
    // The button finds its panel through the parent chain, so a change that arrives while it has
    // no such parent is ignored.
    if (auto* panel = findParentComponentOfClass<FX_BiquadPnl>())
        panel->applyGainRule();
}

juce::String FX_BiquadPnl::qText (double v)
{
    // exp (4.852...) is 128, so the fraction runs from 0 to 1 and Q from 0.1 to 10.01. The curve
    // favours low values: v = 0.5 gives about 0.905, cut to 0.90.
    return FxValueText::number (FxValueText::floorStep (0.1 + 9.91 * (std::exp (4.852030263919617 * v) - 1.0) / 127.0, 100.0, 0.01));
}

FX_BiquadPnl::FX_BiquadPnl (int id, FxDataHandler& fxDataToUse)
    : FX_FilterUnitPanelBase (id, fxDataToUse, 0, ".fxbiquad", "BIQUAD", std::make_unique<BiquadModeButton>(), biquadKnobRows(),
                              biquadDefaults())
{
}

void FX_BiquadPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);
    bindKnobs (attacher);
    modeButton->prepareParams (unitTree, attacher, head + "f0");
    finishBinding (attacher);
}

void FX_BiquadPnl::applyGainRule()
{
    // Both outcomes are written, so going from "BELL" (5) to "NOTCH" (3) disables the knob and
    // going back enables it again.
    const bool hasGain = getFilterModeIndex() > lastModeWithoutGain;
    knobs[gainKnob].setEnabled (hasGain);
    captions[gainKnob].setEnabled (hasGain);
}

void FX_BiquadPnl::layOutMiddleRow (juce::Rectangle<int> row, int, juce::Path& boxes)
{
    boxes.addRoundedRectangle (row.toFloat(), 2.0f);
    modeButton->setBounds (selectorBounds (row));
}
