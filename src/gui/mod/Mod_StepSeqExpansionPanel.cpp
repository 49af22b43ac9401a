/*
 * Sets up, binds and stacks three captioned value boxes for the step sequencer. Each box goes
 * through the same steps: styled in the constructor, bound to its own property in prepareParams,
 * then given a text function. The unit panel decides when the strip has room; this class just
 * fills the bounds it gets.
 */
#include "gui/mod/Mod_StepSeqExpansionPanel.h"

#include "gui/mod/ModPanelStyle.h"

Mod_StepSeqExpansionPanel::Mod_StepSeqExpansionPanel()
{
    const auto unitColour = theme->colour[QoVorbel4_ColorTheme::stepSeqColour];
    const char* texts[] { "Shuffle", "Jitter", "Smooth" };
    for (size_t i = 0; i < captions.size(); ++i)
        ModPanelStyle::setUpCaption (*this, captions[i], *labelLaf, texts[i], 0.81f, "Medium");
    ModPanelStyle::setUpValueBox (*this, shuffleKnob, *numboxLaf, "Sets the shuffle amount +/- 100%", unitColour, 0.8f, 1);
    ModPanelStyle::setUpValueBox (*this, jitterKnob, *numboxLaf, "Adding to small random signal to the output", unitColour, 0.8f, 1);
    ModPanelStyle::setUpValueBox (*this, smoothKnob, *numboxLaf, "Controls the smoothness", unitColour, 0.8f, 1);
}

Mod_StepSeqExpansionPanel::~Mod_StepSeqExpansionPanel()
{
    // The shared look-and-feel objects are declared after these components and are destroyed
    // first, so the components release them here.
    for (auto* knob : { &shuffleKnob, &jitterKnob, &smoothKnob })
        knob->valueSlider.setLookAndFeel (nullptr);
    for (auto& caption : captions)
        caption.setLookAndFeel (nullptr);
}

void Mod_StepSeqExpansionPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head)
{
    shuffleKnob.prepareParams (unitTree, attacher, head + "n", 0.0f, { -1.0, 1.0, 0.0, 1.0 }, {});
    // Marks the slider for drawing from the centre, as its range runs from -1 to 1.
    shuffleKnob.valueSlider.getProperties().set ("biflag", 1);
    jitterKnob.prepareParams (unitTree, attacher, head + "o", 0.0f, { 0.0, 1.0, 0.0, 1.0 }, {});
    smoothKnob.prepareParams (unitTree, attacher, head + "p", 0.0f, { 0.0, 1.0, 0.0, 1.0 }, {});

    // Jitter gets an empty suffix, so its number appears without a percent sign.
    for (auto [knob, suffix] : { std::pair { &shuffleKnob, "%" }, std::pair { &jitterKnob, "" }, std::pair { &smoothKnob, "%" } })
    {
        // Each function keeps its own copy of the suffix, since it is called long after the loop
        // variable is gone.
        knob->valueSlider.textFromValueFunction = [suffix = juce::String (suffix)] (double v)
        { return ModPanelStyle::percentText (v, suffix); };
        knob->valueSlider.updateText();
    }
}

void Mod_StepSeqExpansionPanel::resized()
{
    const auto trunc = [] (float f, int n) { return (int) (f * (float) n); };
    const auto W = getWidth(), H = getHeight();
    const auto m = juce::jlimit (1, 8, trunc (0.04f, W));
    const auto x = juce::jmin (W - 1, m), w = W - 1 - x;
    const auto h2 = juce::jmax (H, 2) - 2;

    const auto r = trunc (0.25f, h2), s = trunc (0.055f, h2);
    // Centres three rows and two gaps. At height 150, h2 is 148, r 37 and s 8; the rows fill 127,
    // so they start at y 11, 56 and 101.
    const auto y0 = (int) ((double) (h2 - 2 * s - 3 * r) / 2.0) + 1;
    const auto l = juce::jmin (r, trunc (0.425f, r));
    const auto z = juce::jmin (r - l, 1);
    // The box gets what caption and gap leave: 37 - 15 - 1 = 21.
    const auto k = r - l - z;

    QoModulatableKnob* knobs[] { &shuffleKnob, &jitterKnob, &smoothKnob };
    for (int n = 0; n < 3; ++n)
    {
        const auto y = y0 + n * (r + s);
        captions[(size_t) n].setBounds (x, y, w, l);
        knobs[n]->setBounds (x, y + l + z, w, k);
    }
}
