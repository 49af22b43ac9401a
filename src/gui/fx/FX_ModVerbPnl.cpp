#include "gui/fx/FX_ModVerbPnl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
constexpr float modVerbModDefault = 0.3f;
} // namespace

FX_ModVerbPnl::FX_ModVerbPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ReverbPanelBase (id, fxDataToUse, ".fxmodvrb", "MODVERB", 0.8f, 1.57f, { { 'm', 0.0, false } },
                          { { 'n', (double) modVerbModDefault, true }, { 'o', (double) modVerbModDefault, true } })
{
    addAndMakeVisible (separatorLine);
    separatorLine.setFill (juce::Colour (0xff080808));
    separatorLine.setInterceptsMouseClicks (false, false);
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
    const auto hundredths = std::floor ((std::exp (5.703782474656201 * v) - 1.0) / 299.0 * 496.0 + 5.0);
    return FxValueText::number (hundredths * 0.01).paddedRight (' ', 5) + "Hz";
}

void FX_ModVerbPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    bindSection (rackTree, attacher);
    modPosButton.prepareParams (unitTree, attacher, head + "m0");

    modRateKnob.prepareParams (unitTree, attacher, head + "n", modVerbModDefault, { 0.0, 1.0 }, {});
    modRateKnob.valueSlider.textFromValueFunction = modRateText;
    modDepthKnob.prepareParams (unitTree, attacher, head + "o", modVerbModDefault, { 0.0, 1.0 }, {});
    modDepthKnob.valueSlider.textFromValueFunction = [] (double v) { return FxValueText::percentHalfEven (v); };
    for (auto* knob : { &modRateKnob, &modDepthKnob })
        knob->valueSlider.updateText();

    finishBinding (attacher);
}

void FX_ModVerbPnl::layOut (juce::Rectangle<int> A)
{
    // The reverb section at the left, a separator strip, the modulation section at the right.
    const int lw = juce::jmin (A.getWidth(), share (1.09524f, A.getHeight()));
    const int rest = A.getWidth() - lw;
    const int gw = juce::jmin (rest, share (0.135f, rest));
    const juce::Rectangle<int> L (A.getX(), A.getY(), lw, A.getHeight());
    const juce::Rectangle<int> R (A.getX() + lw + gw, A.getY(), rest - gw, A.getHeight());
    juce::Path line;
    line.addRectangle ((float) (A.getX() + lw) + (float) gw * 0.5f - 0.25f, (float) A.getY(), 0.5f, (float) A.getHeight());
    separatorLine.setPath (line);

    // The band: Decay, Duck and modulation boxes.
    const int tb = juce::jmin (L.getHeight(), share (0.26f, L.getHeight()));
    const int hb = tb - juce::jmin (tb, juce::jlimit (1, 8, share (0.05f, tb)));
    const int p = juce::jmin (L.getWidth(), share (0.55f, L.getWidth()));
    const int sg = juce::jmin (p, juce::jlimit (1, 12, share (0.055f, hb)));
    const juce::Rectangle<int> decayBox (L.getX(), L.getY(), L.getWidth() - p, hb);
    const juce::Rectangle<int> duckBox (L.getRight() - p + sg, L.getY(), p - sg, hb);
    const juce::Rectangle<int> modBox (R.getX(), R.getY(), R.getWidth(), hb);
    juce::Path boxes;
    for (auto box : { decayBox, duckBox, modBox })
        boxes.addRoundedRectangle (box.toFloat(), 2.0f);
    backgroundShape.setPath (boxes);

    layOutDecay (decayBox.reduced (share (0.03f, hb), share (0.09f, hb)), 0.24f);
    layOutDuck (duckBox.reduced (share (0.09f, hb), share (0.13f, hb)), 0.62f, false);

    const auto M = modBox.reduced (share (0.08f, hb));
    const int lm = juce::jmin (M.getHeight(), share (0.46f, M.getHeight())), hp = share (0.01f, M.getWidth());
    modPosLabel.setBounds (M.getX() + hp, M.getY(), juce::jmax (M.getWidth() - 2 * hp, 0), lm);
    const int gap = juce::jmin (M.getHeight() - lm, share (0.12f, lm));
    modPosButton.setBounds (M.getX(), M.getY() + lm + gap, M.getWidth(), M.getHeight() - lm - gap);

    // The knob grid under the band, and the modulation column centred under its box.
    const int g3 = juce::jmin (L.getHeight() - tb, juce::jlimit (1, 12, share (0.08f, hb)));
    const int y0 = L.getY() + tb + g3, H = L.getHeight() - tb - g3;
    const int r1 = juce::jmin (H, share (0.492f, H)), r2 = juce::jmin (H - r1, r1), y2 = y0 + H - r2;
    const int kw = share (0.3f, L.getWidth()), ks = share (0.04f, L.getWidth());
    const int x0 = L.getX() + (int) ((double) (L.getWidth() - 2 * ks - 3 * kw) * 0.5);
    layOutKnobRows (x0, kw, ks, y0, r1, y0 + H, r2);

    const int l1 = juce::jmin (r1, share (0.28f, r1)), l2 = juce::jmin (r2, share (0.28f, r2));
    const int xm = M.getX() + M.getWidth() / 2 - kw / 2;
    modLabels[0].setBounds (xm, y0, kw, l2);
    modRateKnob.setBounds (xm, y0 + l1, kw, r2 - l2);
    modLabels[1].setBounds (xm, y2, kw, l2);
    modDepthKnob.setBounds (xm, y2 + l2, kw, r2 - l2);
}
