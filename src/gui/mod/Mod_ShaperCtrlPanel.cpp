/*
 * Builds, binds and lays out the rate control and two value boxes of a shaper. The constructor
 * styles them, prepareParams ties them to properties of the unit's tree, and resized splits the
 * width between the rate and the boxes.
 */
#include "gui/mod/Mod_ShaperCtrlPanel.h"

#include "gui/mod/ModPanelStyle.h"

Mod_ShaperCtrlPanel::Mod_ShaperCtrlPanel()
    : rateCtrl (theme->colour[QoVorbel4_ColorTheme::shaperColour])
{
    const auto unitColour = theme->colour[QoVorbel4_ColorTheme::shaperColour];
    addAndMakeVisible (rateCtrl);
    ModPanelStyle::setUpCaption (*this, captions[0], *labelLaf, "Smooth", 0.74f, "Medium");
    ModPanelStyle::setUpCaption (*this, captions[1], *labelLaf, "Output", 0.74f, "Medium");
    ModPanelStyle::setUpValueBox (*this, smoothKnob, *numboxLaf, "Controls the smoothness", unitColour, 0.75f, 2);
    ModPanelStyle::setUpValueBox (*this, outputKnob, *numboxLaf, "Controls the output level", unitColour, 0.75f, 2);
}

Mod_ShaperCtrlPanel::~Mod_ShaperCtrlPanel()
{
    // The look-and-feel pointers are declared after the labels and knobs and so are destroyed
    // before them; the components must let go of them here.
    for (auto& caption : captions)
        caption.setLookAndFeel (nullptr);
    for (auto* knob : { &smoothKnob, &outputKnob })
        knob->valueSlider.setLookAndFeel (nullptr);
}

void Mod_ShaperCtrlPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head)
{
    rateCtrl.prepareParams (unitTree, attacher, head, false, 7, maxFreeRateHz, 0.5f);
    const juce::NormalisableRange<double> unit (0.0, 1.0, 0.0, 1.0);
    for (auto [knob, letter, fallback] : { std::tuple { &smoothKnob, "f", 0.0f }, std::tuple { &outputKnob, "g", 1.0f } })
    {
        knob->prepareParams (unitTree, attacher, head + letter, fallback, unit, {});
        // The text function is set after binding, so updateText is needed to redraw the value
        // already shown.
        knob->valueSlider.textFromValueFunction = [] (double v) { return ModPanelStyle::percentText (v); };
        knob->valueSlider.updateText();
    }
}

void Mod_ShaperCtrlPanel::resized()
{
    const auto trunc = [] (float f, int n) { return (int) (f * (float) n); };
    const auto w = getWidth(), h = getHeight();

    // The clamps keep sizes from going negative in a tiny panel.
    const auto L = juce::jmin (juce::jlimit (1, 8, trunc (0.02f, w)), w - 1);
    const auto h2 = juce::jmax (h, 2) - 2;
    const auto t = juce::jmin (juce::jlimit (1, 12, trunc (0.045f, h2)), h2);
    const auto A = w - 1 - L, B = h2 - t;

    const auto r = juce::jmin (A, trunc (0.385f, A));
    rateCtrl.setBounds (L, t + 1, r, B);

    const auto g = juce::jmin (A - r, trunc (0.1f, r));
    const auto u = juce::jmax (A - r - g, 0);
    const auto v = trunc (0.03f, B);
    const auto e = juce::jmax (B - 2 * v, 0);

    const auto k = trunc (0.47f, u), c = trunc (0.04f, u);
    // Centres both boxes in what the rate leaves. At width 210, L is 4, A 205, r 78, g 7 and u
    // 120; boxes of 56 with a gap of 4 then start at x 91 and 151.
    const auto x1 = L + r + g + trunc (0.5f, u - c - 2 * k);
    const auto l = juce::jmin (e, trunc (0.29f, e));
    const auto z = juce::jmin (e - l, 1);
    const auto y = t + 1 + v;

    int x = x1;
    for (auto [caption, knob] : { std::pair { &captions[0], &smoothKnob }, std::pair { &captions[1], &outputKnob } })
    {
        caption->setBounds (x, y, k, l);
        knob->setBounds (x, y + l + z, k, e - l - z);
        x += k + c;
    }
}
