/*
 * Runs the control strip of the note sequencer: step sliders with an LED layer over them, and a
 * block of switch, step size, direction, clock type and speed at the left. The constructor
 * prepares the controls, and setAttachment() must follow to bind them to the host parameters and
 * bring the strip into its starting state. From then on the power switch and the strip's
 * enablement together decide, through isRunning(), whether the other controls respond and the LED
 * shows. The step size box feeds the step sliders through applyStepSize().
 */
#include "gui/filter/Filter_ResonatorSeqPanel.h"

Filter_ResonatorSeqPanel::Filter_ResonatorSeqPanel()
{
    // The sliders and the LED get identical bounds in resized(), so this order decides that the
    // LED is painted on top.
    addAndMakeVisible (stepSliders);
    addAndMakeVisible (stepLed);
    addAndMakeVisible (clockTypeButton);

    addAndMakeVisible (seqPowerButton);
    seqPowerButton.setButtonText ("Power");
    seqPowerButton.setLookAndFeel (&powerLaf.get());
    seqPowerButton.setClickingTogglesState (true);
    seqPowerButton.getProperties().set ("svgname", "power");
    seqPowerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::white);
    seqPowerButton.setColour (juce::TextButton::buttonColourId, theme->colour[5]);
    seqPowerButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff202020));
    seqPowerButton.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    seqPowerButton.setTooltip ("Note sequencer On/Off");

    addAndMakeVisible (directionBox);
    directionBox.setTooltip ("Selects the running direction");
    directionBox.getProperties().set ("fontsize", (double) 0.62f);
    directionBox.getProperties().set ("arrowsize", (double) 0.25f);
    directionBox.setLookAndFeel (&menuLaf.get());
    directionBox.setColour (juce::ComboBox::backgroundColourId, theme->colour[5]);
    directionBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff909090));
    directionBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffe0e0e0));
    // The IDs start at 1 because JUCE reserves 0 for no selection. The items must exist before
    // setAttachment(), as the combo box attachment maps the parameter's value onto the list by
    // position, which also makes their order significant.
    directionBox.addItemList ({ ">", "<", "><1", "><2", "?" }, 1);

    setUpBox (stepSizeBox, "Step Size", "Sets the step size");
    stepSizeBox.textFromValueFunction = [] (double v) { return juce::String ((int) v + 1); };
    setUpBox (speedBox, "Speed", "Sets the running speed");
    // These two settings replace the font size and look-and-feel that setUpBox() has just given
    // the box, so they must come after it.
    speedBox.getProperties().set ("fontsize", (double) 0.7f);
    speedBox.setLookAndFeel (&numboxLaf.get());
}

Filter_ResonatorSeqPanel::~Filter_ResonatorSeqPanel()
{
    // The attachments listen to the controls, so they go first, while the controls still exist.
    directionAttachment.reset();
    speedAttachment.reset();
    stepSizeAttachment.reset();
    powerAttachment.reset();
    for (auto* s : { &speedBox, &stepSizeBox })
        s->setLookAndFeel (nullptr);
    directionBox.setLookAndFeel (nullptr);
    seqPowerButton.setLookAndFeel (nullptr);
}

// Shared set-up for both number boxes. The rotary style lets a horizontal or vertical drag change
// the value, and without a text box there is nothing to type into.
void Filter_ResonatorSeqPanel::setUpBox (juce::Slider& box, const juce::String& name, const juce::String& tooltip)
{
    addAndMakeVisible (box);
    box.setName (name);
    box.setLookAndFeel (&sizeBoxLaf.get());
    box.setTooltip (tooltip);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    box.getProperties().set ("outline", 1);
    box.getProperties().set ("fontsize", (double) 0.9f);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    box.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd5d5d5));
    box.setColour (juce::Slider::thumbColourId, juce::Colour (0x26dcdcdc));
    box.setColour (juce::Slider::trackColourId, juce::Colour (0xff707070));
    box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff909090));
    box.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xffa0a0a0));
}

void Filter_ResonatorSeqPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts)
{
    using Apvts = juce::AudioProcessorValueTreeState;
    stepSliders.setAttachment (apvts);
    clockTypeButton.setAttachment (apvts, "A7_d0");
    powerAttachment = std::make_unique<Apvts::ButtonAttachment> (apvts, "A7_a0", seqPowerButton);
    seqPowerButton.onClick = [this] { onoffStateChanged(); };
    stepSizeAttachment = std::make_unique<Apvts::SliderAttachment> (apvts, "A7_b0", stepSizeBox);
    speedAttachment = std::make_unique<Apvts::SliderAttachment> (apvts, "A7_c0", speedBox);
    stepSizeBox.onValueChange = [this] { applyStepSize(); };
    // Where the host parameters lack "A7_e0", the box stays unattached: it can still be used, but
    // its choice reaches no parameter.
    if (apvts.getParameter ("A7_e0") != nullptr)
        directionAttachment = std::make_unique<Apvts::ComboBoxAttachment> (apvts, "A7_e0", directionBox);
    // The attachments load the current values as they are created, before onClick and
    // onValueChange are assigned. Without these two calls the enablement and the step size would
    // not follow the loaded values until the next change.
    onoffStateChanged();
    applyStepSize();
}

void Filter_ResonatorSeqPanel::applyStepSize()
{
    // The cast cuts the fraction, so 3.9 becomes 3, and the clamp turns a value of numSteps or
    // more into numSteps - 1 and a negative one into 0.
    stepSliders.setStepSize (juce::jlimit (0, ResonatorMslider::numSteps - 1, (int) stepSizeBox.getValue()));
}

bool Filter_ResonatorSeqPanel::isRunning() const
{
    // isEnabled() takes the parents into account, so a disabled page counts as not running even
    // with the switch on.
    return seqPowerButton.getToggleState() && isEnabled();
}

void Filter_ResonatorSeqPanel::onoffStateChanged()
{
    const auto on = isRunning();
    // The power button is left out on purpose of this list, since it must stay clickable to switch
    // the strip on again. The casts give the braced list a single element type, which the loop
    // needs.
    for (juce::Component* c : { (juce::Component*) &stepSliders, (juce::Component*) &clockTypeButton,
                                (juce::Component*) &stepSizeBox, (juce::Component*) &speedBox,
                                (juce::Component*) &directionBox })
        c->setEnabled (on);
    stepLed.setVisible (on);
}

void Filter_ResonatorSeqPanel::enablementChanged()
{
    // The power rule itself also runs here: a power change heard while the section was off must
    // not leave the controls grey once it is on again.
    onoffStateChanged();
}

void Filter_ResonatorSeqPanel::resized()
{
    // Leaves a margin of one pixel on each side, which is why the positions below start from 1.0f.
    const auto W = (float) juce::jmax (getWidth() - 2, 0), H = (float) juce::jmax (getHeight() - 2, 0);
    const auto place = [] (juce::Component& c, float x, float y, float w, float h) {
        c.setBounds (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h));
    };

    // The control block takes 13 % of the width. For a strip 1002 by 102, W is 1000, A 130 and G
    // 10.4, so the step sliders start at 141 and are 860 wide after rounding.
    const float A = juce::jmin (W, W * 0.13f);
    const float G = juce::jmin (W - A, A * 0.08f);
    place (stepSliders, 1.0f + A + G, 1.0f, W - A - G, H);
    place (stepLed, 1.0f + A + G, 1.0f, W - A - G, H);

    // Splits the block into C1 for power, step size and direction, and B for clock type and speed;
    // T and U are the upper and lower rows.
    const float B = juce::jmin (A, A * 0.48f);
    const float C1 = juce::jmax (A - B, 0.0f);
    const float x2 = 1.0f + A - B;
    const float T = juce::jmin (H, H * 0.5f), U = H - T;
    const float R = T - juce::jmin (T, T * 0.05f);
    const float E = R * 0.12f;
    const float Ri = juce::jmax (R - 2.0f * E, 0.0f);

    // The power button is square unless C1 is narrower than the row. In the same example C1 is
    // 67.6 and Ri 36.1, so P is 36.1, the gap Q 13.7 and the step size box gets the remaining
    // 17.8.
    const float P = juce::jmin (C1, Ri);
    place (seqPowerButton, 1.0f, 1.0f + E, P, Ri);
    const float Q = juce::jmin (C1 - P, P * 0.38f);
    place (stepSizeBox, 1.0f + P + Q, 1.0f + E, C1 - P - Q, Ri);
    place (directionBox, 1.0f + C1 * 0.05f, 1.0f + T + E, juce::jmax (C1 - 2.0f * C1 * 0.05f, 0.0f),
           juce::jmax (U - 2.0f * E, 0.0f));

    // Part of B becomes a gap, so the clock type and speed share the column that starts at x3.
    const float V = juce::jmin (B, B * 0.15f);
    const float Bi = B - V, x3 = x2 + V;
    place (clockTypeButton, x3 + Bi * 0.03f, 1.0f + T * 0.11f, juce::jmax (Bi - 2.0f * Bi * 0.03f, 0.0f),
           juce::jmax (T - 2.0f * T * 0.11f, 0.0f));
    const float S = U * 0.03f;
    place (speedBox, x3 + 1.0f, 1.0f + T + S, juce::jmax (Bi - 2.0f, 0.0f), juce::jmax (U - 2.0f * S, 0.0f));
}
