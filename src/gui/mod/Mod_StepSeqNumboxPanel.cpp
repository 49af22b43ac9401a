/*
 * Binds two value boxes and reports their changes upwards. This class does not touch the step
 * bars: valueChanged starts a timer in the enclosing Mod_StepSeqPanel, which reads the boxes
 * itself when the timer fires. The boxes must therefore stay reachable under that panel.
 */
#include "gui/mod/Mod_StepSeqNumboxPanel.h"

#include "gui/mod/ModPanelStyle.h"
#include "gui/mod/Mod_StepSeqPanel.h"

Mod_StepSeqNumboxPanel::Mod_StepSeqNumboxPanel()
{
    const auto unitColour = theme->colour[QoVorbel4_ColorTheme::stepSeqColour];
    ModPanelStyle::setUpCaption (*this, captions[0], *labelLaf, "Gate", 0.78f, "Regular");
    ModPanelStyle::setUpCaption (*this, captions[1], *labelLaf, "Output", 0.78f, "Regular");
    ModPanelStyle::setUpValueBox (*this, gateKnob, *numboxLaf, "Controls the step gate time", unitColour, 0.75f, 2);
    ModPanelStyle::setUpValueBox (*this, outputKnob, *numboxLaf, "Controls the step level", unitColour, 0.75f, 2);
}

Mod_StepSeqNumboxPanel::~Mod_StepSeqNumboxPanel()
{
    for (auto* knob : { &gateKnob, &outputKnob })
    {
        // Undoes the addListener of prepareParams; the look-and-feel objects are declared later
        // than the knobs and would be destroyed before them.
        knob->valueSlider.getValueObject().removeListener (this);
        knob->valueSlider.setLookAndFeel (nullptr);
    }
    for (auto& caption : captions)
        caption.setLookAndFeel (nullptr);
}

void Mod_StepSeqNumboxPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head)
{
    for (auto [knob, letter] : { std::pair { &gateKnob, "f" }, std::pair { &outputKnob, "g" } })
    {
        knob->prepareParams (unitTree, attacher, head + letter, 1.0f, { 0.0, 1.0, 0.0, 1.0 }, {});
        knob->valueSlider.getValueObject().addListener (this);
        knob->valueSlider.textFromValueFunction = [] (double v) { return ModPanelStyle::percentText (v); };
        // Redraws the text, which was made before the percent function was set.
        knob->valueSlider.updateText();
    }
}

void Mod_StepSeqNumboxPanel::valueChanged (juce::Value& value)
{
    // Outside a step sequencer panel there are no bars to update, so the change is dropped.
    auto* owner = findParentComponentOfClass<Mod_StepSeqPanel>();
    if (owner == nullptr)
        return;
    // Gate and Output have separate timer ids, so moving one does not delay the other.
    if (value.refersToSameSourceAs (gateKnob.valueSlider.getValueObject()))
        owner->startTimer (Mod_StepSeqPanel::gateTimer, Mod_StepSeqPanel::followMs);
    else if (value.refersToSameSourceAs (outputKnob.valueSlider.getValueObject()))
        owner->startTimer (Mod_StepSeqPanel::outputTimer, Mod_StepSeqPanel::followMs);
}

void Mod_StepSeqNumboxPanel::resized()
{
    const auto trunc = [] (float f, int n) { return (int) (f * (float) n); };
    const auto W = getWidth(), H = getHeight();
    const auto m = juce::jlimit (1, 8, trunc (0.02f, W));
    const auto h2 = juce::jmax (H, 2) - 2;
    const auto x = juce::jmin (W - 1, m), A = W - 1 - x;
    const auto t = juce::jmin (h2, 1), y = t + 1, B = h2 - t;

    const auto c = trunc (0.47f, A), g = trunc (0.04f, A);
    // Centres two columns and their gap. At width 160, x is 3 and A 156; columns of 73 with a gap
    // of 6 leave 4, so they start at x 5 and 84.
    const auto x1 = x + (int) ((double) (A - g - 2 * c) / 2.0);
    const auto l = juce::jmin (B, trunc (0.28f, B));
    const auto z = juce::jmin (B - l, 1);
    // Caption, gap and box add up to B exactly: for B 37 they are 10, 1 and 26.
    const auto k = B - l - z;

    captions[0].setBounds (x1, y, c, l);
    gateKnob.setBounds (x1, y + l + z, c, k);
    captions[1].setBounds (x1 + c + g, y, c, l);
    outputKnob.setBounds (x1 + c + g, y + l + z, c, k);
}
