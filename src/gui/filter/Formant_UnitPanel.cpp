/*
 * Runs one vowel unit, whose two sets of controls share the same area, with only one set visible
 * at a time. setAttachment comes first: it stores the unit's index, from which the ids used there
 * and in loadStateFromVt are built. The morph button's toggle value drives the switch, so a click
 * and a recalled state both go through valueChanged to morphButtonClicked. resized places both
 * sets whichever is showing, so switching needs no new layout.
 */
#include "gui/filter/Formant_UnitPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/FormantBoxKnob.h"

using FilterPanelStyle::part;

namespace
{
const std::array<const char*, 5> vowels { "A", "E", "I", "O", "U" };
// As vowelText shows them: A, E and O.
const std::array<float, Formant_UnitPanel::numMorphVowels> morphVowelDefaults { 0.0f, 1.0f, 3.0f };

// Builds an id whose letter depends on the unit: head ('a', 2) is "A5_c". The units thus use a ..
// d for the vowel, e .. h for the morph slider and q .. t for the morph vowels, and the caller
// adds a digit.
juce::String head (char first, int unit)
{
    return juce::String ("A5_") + juce::String::charToString ((juce::juce_wchar) (first + unit));
}
} // namespace

juce::String Formant_UnitPanel::vowelText (double v)
{
    // The cast drops the fraction, so 2.9 gives "I"; the limit keeps the index inside the table,
    // so -1 gives "A" and 7 gives "U".
    return vowels[(size_t) juce::jlimit (0, 4, (int) v)];
}

Formant_UnitPanel::Formant_UnitPanel()
{
    using C = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;
    const auto velocity = theme->number[C::velocityOffsetNumber];

    addAndMakeVisible (characterButton);
    for (int i = 0; i < characterButton.getNumButtons(); ++i)
    {
        auto& b = characterButton.getButton (i);
        b.setColour (juce::TextButton::buttonColourId, c[5].darker (0.2f));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
        b.getProperties().set ("outlinecolor", "ff060606");
        b.getProperties().set ("fontsize", (double) 0.6f);
    }

    addAndMakeVisible (morphSlots);
    morphSlots.setThumbAndBgColor (c[13], c[5]);

    FilterPanelStyle::setUpCaption (*this, caption, *labelLaf, "Vowel", juce::Colour (0xffd0d0d0), (double) 0.95f, "Medium");
    caption.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (morphButton);
    morphButton.setButtonText ("Morph");
    morphButton.setLookAndFeel (&buttonLaf.get());
    morphButton.setClickingTogglesState (true);
    morphButton.setTooltip ("Activate the vowel morph mode");
    morphButton.getProperties().set ("fontsize", (double) 0.87f);
    morphButton.getProperties().set ("outlinecolor", "ff808080");
    morphButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    morphButton.setColour (juce::TextButton::buttonColourId, c[37]);
    morphButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa5a5a5));
    morphButton.setColour (juce::TextButton::textColourOnId, c[18]);
    // Listening to the toggle value, not to clicks, also catches changes made by loadStateFromVt.
    morphButton.getToggleStateValue().addListener (this);

    FormantBoxKnob::setUp (*this, vowelKnob, *theme, *knobBoxLaf,
                           { c[5], juce::Colour (0xffeeeeee), c[35].brighter (0.5f).withAlpha ((juce::uint8) 0x1a), c[5],
                             (double) 0.65f, 1, 0.91f, "Sets the vowel" });
    vowelKnob.valueSlider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff777777));
    vowelKnob.valueSlider.setName ("Vowel");

    for (auto& box : vowelBoxes)
    {
        addAndMakeVisible (box);
        box.setTooltip ("Sets the vowel");
        box.setLookAndFeel (&numboxLaf.get());
        // Whole steps 0 .. 4, one for each entry of the vowel table.
        box.setRange (0.0, 4.0, 1.0);
        box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        box.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
        // Velocity mode itself stays off here; holding ctrl, alt or command during a drag switches
        // to it with these settings.
        box.setVelocityModeParameters (1.0, 1, velocity, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        box.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
        box.setColour (juce::Slider::thumbColourId, c[34].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
        box.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
        box.setColour (juce::Slider::backgroundColourId, c[5]);
        box.setColour (juce::Slider::textBoxBackgroundColourId, c[5].darker (0.1f));
        box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
        box.getProperties().set ("outline", 1);
        box.getProperties().set ("fontsize", (double) 0.81f);
    }

    addAndMakeVisible (morphSlider);
    morphSlider.setLookAndFeel (&sliderLaf.get());
    morphSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    morphSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    morphSlider.setColour (juce::Slider::backgroundColourId, c[5]);
    morphSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff202020));
    morphSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffd0d0d0));
    morphSlider.setVelocityModeParameters (1.0, 1, velocity, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    morphSlider.setTooltip ("Morphs the 3 vowels");
}

Formant_UnitPanel::~Formant_UnitPanel()
{
    // The attachment listens to morphSlider, so it goes while the slider is still whole.
    morphAttachment.reset();
    morphButton.getToggleStateValue().removeListener (this);
    morphSlider.setLookAndFeel (nullptr);
    for (auto& box : vowelBoxes)
        box.setLookAndFeel (nullptr);
    vowelKnob.valueSlider.setLookAndFeel (nullptr);
    morphButton.setLookAndFeel (nullptr);
    caption.setLookAndFeel (nullptr);
}

void Formant_UnitPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree,
                                       QoParamAttacher& attacher, int index)
{
    // An index outside 0 .. 3 is pulled to the nearest unit, as the id letters of a fifth unit
    // would run into those of other controls: 'a' + 4 is already 'e'.
    unitIndex = juce::jlimit (0, numUnits - 1, index);
    vowelKnob.setAttachments (apvts, tree, attacher, head ('a', unitIndex));
    // The old attachment must go before the new one is made. With both alive, the value the new
    // one puts into the slider would also be written to the parameter of the old one.
    morphAttachment.reset();
    morphAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        apvts, head ('e', unitIndex) + "0", morphSlider);
    morphSlots.prepareParams (tree, attacher, head ('e', unitIndex));
    for (int i = 0; i < numMorphVowels; ++i)
    {
        auto& box = vowelBoxes[(size_t) i];
        // The digit here counts the boxes, not the units: unit 1 uses "A5_r0", "A5_r1" and
        // "A5_r2".
        attacher.attachToSlider (tree, head ('q', unitIndex) + juce::String (i), morphVowelDefaults[(size_t) i],
                                 juce::NormalisableRange<double> (0.0, 4.0, 1.0, 1.0), box);
        box.textFromValueFunction = vowelText;
        box.updateText();
    }
    // Set after setAttachments, because a JUCE slider attachment installs a text function of its
    // own that would replace vowelText.
    vowelKnob.valueSlider.textFromValueFunction = vowelText;
    vowelKnob.valueSlider.updateText();
    // For the character and morph properties the letter is fixed and the digit is the unit, the
    // reverse of the ids made by head.
    characterButton.prepareParams (tree, attacher, "A5_u" + juce::String (unitIndex));
    attacher.attachToButton (tree, "A5_p" + juce::String (unitIndex), false, morphButton, true);
    // Called directly, since a stored state equal to the button's present one need not cause a
    // callback, and juce::Value reports changes only later.
    morphButtonClicked();
}

void Formant_UnitPanel::loadStateFromVt (const juce::ValueTree& tree)
{
    using namespace FilterStateRecall;
    vowelKnob.initKnobUnit (read (tree, head ('a', unitIndex) + "0", (float) unitIndex));
    // Sent with notification so that the attachment passes the value on to the host parameter.
    morphSlider.setValue (read (tree, head ('e', unitIndex) + "0", 0.0f), juce::sendNotification);
    for (auto& slot : morphSlots.slots)
        slot.resetAssignment();
    for (int i = 0; i < numMorphVowels; ++i)
        vowelBoxes[(size_t) i].setValue (read (tree, head ('q', unitIndex) + juce::String (i), morphVowelDefaults[(size_t) i]),
                                         juce::sendNotification);
    setChoice (characterButton, read (tree, "A5_u" + juce::String (unitIndex), 0.0f));
    // A change of state reaches morphButtonClicked through valueChanged, so the visible controls
    // follow without a call here.
    morphButton.setToggleState (read (tree, "A5_p" + juce::String (unitIndex), 0.0f) != 0.0f, juce::sendNotification);
}

void Formant_UnitPanel::morphButtonClicked()
{
    // Each control takes either morph or its opposite, so the two sets, which overlap in resized,
    // are not shown together.
    const auto morph = morphButton.getToggleState();
    vowelKnob.setVisible (! morph);
    for (auto& box : vowelBoxes)
        box.setVisible (morph);
    morphSlider.setVisible (morph);
    morphSlots.setVisible (morph);
}

void Formant_UnitPanel::checkModListenerState()
{
    FilterPanelStyle::hookSlots (vowelKnob);
    for (auto& slot : morphSlots.slots)
        slot.setListenerIfNotYet();
}

void Formant_UnitPanel::valueChanged (juce::Value& v)
{
    // The listener receives a juce::Value, not the button, so the sender is recognised by the
    // source both refer to.
    if (v.refersToSameSourceAs (morphButton.getToggleStateValue()))
        morphButtonClicked();
}

void Formant_UnitPanel::resized()
{
    const int W = juce::jmax (getWidth(), 2) - 2, H = juce::jmax (getHeight(), 2) - 2;
    // The top gap is at least one pixel, but no more than the height there is.
    const int g0 = juce::jmin (juce::jmax (part (H, 0.08f), 1), H);
    const int H1 = H - g0, y1 = 1 + g0;
    const int r = juce::jmin (H1, part (H1, 0.16f));
    const int b = juce::jmin (W, part (W, 0.35f));
    morphButton.setBounds (1 + W - b, y1, b, r);
    // The caption takes what the button leaves, less one pixel between them if there is room.
    caption.setBounds (1, y1, W - b - juce::jmin (W - b, 1), r);

    const int H2 = H1 - r;
    const int g1 = juce::jmin (H2, part (H2, 0.18f));
    const int H3 = H2 - g1, y2 = y1 + r + g1;
    // Height of the vowel knob's row. The rows below are placed from a in both modes, so the
    // character button doesn't move when morph is switched.
    const int a = juce::jmin (H3, part (H3, 0.38f));
    const int kx = part (W, 0.07f), ky = part (a, 0.1f);
    vowelKnob.setBounds (1 + kx, y2 + ky, juce::jmax (W - 2 * kx, 0), juce::jmax (a - 2 * ky, 0));

    // The morph controls start at the same y2 but are a fifth taller than the knob's row and run
    // into the gap below it. With H2 = 100, a is about 31 and m about 37, so they use some 6 of
    // the 18 pixels of g2.
    const int m = part (a, 1.2f);
    const int p = juce::jmin (W, part (W, 0.19f));
    const int l = W - p;
    const int s = juce::jmin (m, part (m, 0.62f));
    // The boxes take the upper 62% of m, less a fifth of that as space above the slider.
    const int bw = part (l, 0.21f), bh = s - juce::jmin (s, part (s, 0.2f));
    // Left, centre and right of the width l. With l = 100 and bw = 21 the boxes start at x = 1, 41
    // and 80.
    vowelBoxes[0].setBounds (1, y2, bw, bh);
    vowelBoxes[1].setBounds (1 + l / 2 - bw / 2, y2, bw, bh);
    vowelBoxes[2].setBounds (1 + l - bw, y2, bw, bh);
    morphSlider.setBounds (1, y2 + s, l, m - s);
    const int q = juce::jmin (p, part (p, 0.22f));
    // The slots begin a quarter of m above the boxes, but their height is chosen so that they end
    // level with the slider, at y2 + m.
    const int my = y2 - part (m, 0.25f);
    morphSlots.setBounds (1 + W - p + q, my, p - q, y2 + m - my);

    const int H4 = H3 - a;
    const int g2 = juce::jmin (H4, part (H2, 0.18f));
    const int H5 = H4 - g2;
    const int e = juce::jmin (H5, part (H5, 0.73f));
    const int ei = part (e, 0.02f);
    characterButton.setBounds (1, y2 + a + g2 + ei, W, juce::jmax (e - 2 * ei, 0));
}
