/*
 * Adds a modulation section to the shared reverb panel: a "Mod Pos" selector in a box and, below
 * it, a rate and a depth knob. The constructor creates the controls and passes their default rows
 * to the base, prepareParams() binds them between the base's opening and closing steps, and
 * layOut() fills the right-hand column the base reports back.
 */
#include "gui/fx/FX_ModVerbPnl.h"

#include <cmath>

namespace
{
// Used for the default rows and for the binding of both knobs, so the two cannot drift apart.
constexpr float modVerbModDefault = 0.3f;
} // namespace

FX_ModVerbPnl::FX_ModVerbPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ReverbPanelBase (id, fxDataToUse, ".fxmodvrb", "MODVERB", 0.8f, 1.57f, { { 'm', 0.0, false } },
                          { { 'n', (double) modVerbModDefault, true }, { 'o', (double) modVerbModDefault, true } })
{
    addSeparator();
    addAndMakeVisible (modPosButton);

    const auto& c = make.colours().colour;
    caption (modPosLabel, "Mod Pos", make.boxColour(), 0.79f);
    modPosLabel.setJustificationType (juce::Justification::centred);
    caption (modLabels[0], "ModRate", c[QoVorbel4_ColorTheme::knobBg], 0.83f);
    caption (modLabels[1], "ModDep", c[QoVorbel4_ColorTheme::knobBg], 0.83f);

    valueKnob (modRateKnob, "Mod Rate", "Sets the modulation speed");
    valueKnob (modDepthKnob, "Mod Depth", "Sets the modulation depth");
    poweredControls.push_back (&modPosButton);
}

juce::String FX_ModVerbPnl::modRateText (double v)
{
    // An exponential curve: the factor in the exponent is ln 300, so the fraction runs from 0 to 1
    // as v does. v = 0 gives 5, the default 0.3 gives 12 and 0.5 gives 32, so low settings have
    // the finer resolution.
    const auto hundredths = std::floor ((std::exp (5.703782474656201 * v) - 1.0) / 299.0 * 496.0 + 5.0);
    return rateText (hundredths);
}

void FX_ModVerbPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Must come before the bindings below, which use the unitTree it prepares.
    bindSection (rackTree, attacher);
    modPosButton.prepareParams (unitTree, attacher, head + "m0");

    bindValueKnob (modRateKnob, 'n', modVerbModDefault, modRateText, attacher);
    bindValueKnob (modDepthKnob, 'o', modVerbModDefault, percentText, attacher);

    finishBinding (attacher);
}

void FX_ModVerbPnl::layOut (juce::Rectangle<int> inner)
{
    const auto right = layOutTwoColumns (inner);
    const int hb = right.box.getHeight();

    const auto M = right.box.reduced (share (0.08f, hb));
    // The caption takes a little under half of the box's height and the selector gets the rest
    // after a small gap. The jmin calls keep both heights from going negative.
    const int lm = juce::jmin (M.getHeight(), share (0.46f, M.getHeight())), hp = share (0.01f, M.getWidth());
    modPosLabel.setBounds (M.getX() + hp, M.getY(), juce::jmax (M.getWidth() - 2 * hp, 0), lm);
    const int gap = juce::jmin (M.getHeight() - lm, share (0.12f, lm));
    modPosButton.setBounds (M.getX(), M.getY() + lm + gap, M.getWidth(), M.getHeight() - lm - gap);

    // The modulation knobs in one column centred under the box's inner area.
    const int kw = right.columnWidth, xm = M.getX() + M.getWidth() / 2 - kw / 2;
    modLabels[0].setBounds (xm, right.top, kw, right.l2);
    // Offset by l1 but sized with l2, so both knobs come out equally high even where the two
    // caption cells differ.
    modRateKnob.setBounds (xm, right.top + right.l1, kw, right.r2 - right.l2);
    modLabels[1].setBounds (xm, right.secondRowTop, kw, right.l2);
    modDepthKnob.setBounds (xm, right.secondRowTop + right.l2, kw, right.r2 - right.l2);
}
