/*
 * Builds a column of three rotary knobs under a title, with a toggle button at the foot. The
 * constructor styles each control and then binds it: the knobs to parameters through slider
 * attachments, the button to the main tree through the shared attacher. From then on the bindings
 * carry the values, and resized() does geometry alone, working from the panel's bounds inward.
 */
#include "gui/editor/MasterPanel.h"

MasterPanel::MasterPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree mainTree, QoParamAttacher& attacher)
{
    addAndMakeVisible (titleLabel);
    titleLabel.setLookAndFeel (&labelLaf.get());
    titleLabel.setText ("MASTER", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setEditable (false);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
    titleLabel.getProperties().set ("fontsize", 0.88);
    titleLabel.getProperties().set ("fontface", "Medium");

    setUpKnob (inKnob, "In", "Controls the input gain");
    setUpKnob (outKnob, "Out", "Controls the output gain");
    setUpKnob (dryWetKnob, "D/W", "Adjusts the dry/wet balance");
    // Has to follow setUpKnob(), which writes 1.55 under the same key.
    dryWetKnob.getProperties().set ("fontsize", 1.4);

    // An attachment gives its slider the parameter's range and current value as it is built, so no
    // start value is set here.
    inAttachment = std::make_unique<Attachment> (apvts, "A0_h0", inKnob);
    outAttachment = std::make_unique<Attachment> (apvts, "A0_i0", outKnob);
    dryWetAttachment = std::make_unique<Attachment> (apvts, "A0_j0", dryWetKnob);

    addAndMakeVisible (lockButton);
    lockButton.setButtonText ("lock");
    lockButton.setLookAndFeel (&lockLaf.get());
    lockButton.setClickingTogglesState (true);
    lockButton.setTooltip ("Locks master In/Out knobs, if locked they will not be affected by a preset changes");
    lockButton.getProperties().set ("bgcolor", juce::String::toHexString ((int) theme->colour[5].getARGB()));
    lockButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffe0e0e0));
    lockButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
    lockButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
    lockButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    // The toggle has no slider attachment's counterpart: it is bound to "lock" in the main tree,
    // and this class never acts on its state.
    attacher.attachToButton (mainTree, "lock", false, lockButton, true);
}

MasterPanel::~MasterPanel()
{
    // Each attachment unregisters from its slider as it goes, so the sliders must still exist
    // here.
    inAttachment.reset();
    outAttachment.reset();
    dryWetAttachment.reset();
}

void MasterPanel::setUpKnob (juce::Slider& knob, const juce::String& name, const juce::String& tooltip)
{
    addAndMakeVisible (knob);
    knob.setName (name);
    knob.setTooltip (tooltip);
    knob.setLookAndFeel (&knobLaf.get());
    // Holding one of these modifiers swaps between normal and velocity-based dragging.
    knob.setVelocityModeParameters (1.0, 1, theme->number[QoVorbel4_ColorTheme::velocityOffsetNumber], true,
                                    juce::ModifierKeys::ctrlAltCommandModifiers);
    knob.getProperties().set ("iscenter", true);
    knob.getProperties().set ("fontface", "Medium");
    knob.getProperties().set ("fontsize", 1.55);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles run clockwise from the top: 225 to 495 degrees, a 270-degree sweep centred on twelve
    // o'clock. The last argument stops a drag at either end instead of wrapping round.
    knob.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb0b0b0));
}

void MasterPanel::resized()
{
    const auto trunc = [] (float x) { return (int) x; };

    // The frame: the bounds less one pixel each side, inset by t, one pixel shorter.
    const auto w0 = (float) (juce::jmax (getWidth(), 2) - 2);
    const auto h0 = (float) (juce::jmax (getHeight(), 2) - 2);
    // A panel of 102 x 602 gives h0 600 and t 4.2, so the frame lies at (5, 6) and measures 92 x
    // 591. The jmax calls keep a tiny panel from yielding negative sizes.
    const auto t = juce::jlimit (1.0f, 8.0f, 0.007f * h0);
    const auto fh = juce::jmax (juce::jmax (h0 - 2.0f * t, 0.0f) - 1.0f, 0.0f);
    const juce::Rectangle<int> a (juce::roundToInt (1.0f + t), juce::roundToInt (1.5f + t),
                                  juce::roundToInt (juce::jmax (w0 - 2.0f * t, 0.0f)), juce::roundToInt (fh));

    const auto hh = juce::roundToInt (juce::jmax (0.08f * fh, 0.0f));
    const auto lx = trunc ((float) a.getWidth() * 0.1f);
    const auto ly = trunc ((float) hh * 0.15f);
    titleLabel.setBounds (a.getX() + lx, a.getY() + ly, juce::jmax (a.getWidth() - 2 * lx, 0),
                          juce::jmax (juce::jmax (hh - 2 * ly, 0) - trunc ((float) hh * 0.01f), 0));

    // The margin already lowers the body, so less than the full title height hh is cut off: in the
    // same example 9 + 37 = 46, against an hh of 47.
    const auto m = juce::jlimit (1, 10, trunc ((float) a.getHeight() * 0.016f));
    auto body = a.reduced (m);
    body.removeFromTop (trunc ((float) hh * 0.8f));
    body.removeFromBottom (trunc ((float) hh * 0.1f));

    const auto column = body.reduced (trunc ((float) body.getWidth() * 0.09f), trunc ((float) body.getHeight() * 0.03f));
    const auto cw = column.getWidth();
    const auto lr = juce::jmin (column.getHeight(), trunc ((float) column.getHeight() * 0.12f));
    const auto k = column.getHeight() - lr;

    // Measured from the panel's full height, so the lock sits a little below its row.
    const auto lockInsetX = trunc ((float) cw * 0.05f);
    const auto lockInsetY = trunc ((float) lr * 0.1f);
    lockButton.setBounds (column.getX() + lockInsetX, getHeight() - trunc ((float) lr * 1.3f) + lockInsetY,
                          juce::jmax (cw - 2 * lockInsetX, 0), juce::jmax (lr - 2 * lockInsetY, 0));

    // The factor is just under a third and the result is truncated, so the last row takes what is
    // left and the three fill k exactly: 442 splits into 147, 147 and 148, and 300 into 99, 99 and
    // 102.
    const auto s1 = juce::jmin (k, trunc ((float) k * 0.333333f));
    const auto s2 = juce::jmin (k - s1, s1);
    const auto s3 = k - s1 - s2;
    const auto v = trunc ((float) s1 * 0.14f);
    const auto x = column.getX(), y = column.getY();
    inKnob.setBounds (x, y + v, cw, juce::jmax (s1 - 2 * v, 0));
    dryWetKnob.setBounds (x, y + s1 + v, cw, juce::jmax (s2 - 2 * v, 0));
    outKnob.setBounds (x, y + s1 + s2 + v, cw, juce::jmax (s3 - 2 * v, 0));
}
