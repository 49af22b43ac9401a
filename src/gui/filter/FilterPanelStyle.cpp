/*
 * Stateless helpers that configure widgets owned by the caller: they add the widget to the given
 * parent, then set its colours, properties and look-and-feel. Knob set-up also writes plain layout
 * fields of the knob and then calls resized() itself. Smaller helpers colour or link modulation
 * slots, split off a title column and turn lines into fillable shapes.
 */
#include "gui/filter/FilterPanelStyle.h"

namespace FilterPanelStyle
{
void setUpKnob (juce::Component& parent, QoModulatableKnob& knob, const QoVorbel4_ColorTheme& theme,
                juce::LookAndFeel& laf, const KnobRow& row)
{
    using C = QoVorbel4_ColorTheme;
    const auto& c = theme.colour;
    parent.addAndMakeVisible (knob);

    auto& value = knob.valueSlider;
    value.setName (row.caption);
    knob.setBgColor (c[C::knobBg]);
    value.setColour (juce::Slider::textBoxTextColourId, c[C::filterKnobText]);
    // The label gets the text colour in this mode alone; in other modes its colour is left as it
    // was.
    if (knob.labelMode == 1)
        knob.label.setColour (juce::Label::textColourId, c[C::filterKnobText]);
    value.setColour (juce::Slider::thumbColourId, c[C::filterKnobThumb]);
    setSlotOutline (knob, c[C::filterKnobOutline]);
    knob.slotSizeFactor = 0.25f;
    // Assigning slotSizeFactor triggers no layout, so it is run by hand.
    knob.resized();

    // JUCE keeps only a pointer to the look-and-feel, so the caller's object must outlive the knob
    // or be unset first. The same holds for the other set-ups here.
    value.setLookAndFeel (&laf);
    value.setColour (juce::Slider::rotarySliderOutlineColourId, c[C::accent]);
    value.setColour (juce::Slider::textBoxBackgroundColourId, c[C::filterKnobValueBg]);
    value.getProperties().set ("fontface", "Medium");
    value.getProperties().set ("fontsize", row.fontSize);
    // Sensitivity 1, a threshold of 1 pixel and the theme's offset; the last two arguments let the
    // held modifier keys swap between velocity and normal dragging.
    value.setVelocityModeParameters (1.0, 1, theme.number[C::velocityOffsetNumber], true,
                                     juce::ModifierKeys::ctrlAltCommandModifiers);
    value.setTooltip (row.tooltip);
}

void setUpNumberBoxKnob (juce::Component& parent, QoModulatableKnob& knob, const QoVorbel4_ColorTheme& theme,
                         juce::LookAndFeel& laf, const juce::String& name, const juce::String& tooltip)
{
    using C = QoVorbel4_ColorTheme;
    const auto& c = theme.colour;
    parent.addAndMakeVisible (knob);

    auto& value = knob.valueSlider;
    value.setName (name);
    knob.setBgColor (c[4]);
    value.setColour (juce::Slider::textBoxTextColourId, c[C::valueBoxText]);
    // Alpha 0x1a is 26 of 255, so the thumb is about a tenth opaque.
    value.setColour (juce::Slider::thumbColourId, c[C::accent].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    setSlotOutline (knob, c[4].darker (0.3f));
    knob.numSlots = 2;
    knob.slotsBeside = 0;
    knob.isNumberBox = true;
    // Comes after the three fields above, so that the layout runs with them in place.
    knob.resized();

    value.setLookAndFeel (&laf);
    value.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    value.setColour (juce::Slider::textBoxBackgroundColourId, c[C::valueBoxBg]);
    value.getProperties().set ("fontface", "Medium");
    value.getProperties().set ("fontsize", (double) 0.7f);
    value.setVelocityModeParameters (1.0, 1, theme.number[C::velocityOffsetNumber], true,
                                     juce::ModifierKeys::ctrlAltCommandModifiers);
    value.setTooltip (tooltip);
}

void setSlotOutline (QoModulatableKnob& knob, juce::Colour colour)
{
    // The clamp keeps k below maxSlots whatever numSlots holds; zero or a negative count skips the
    // loop.
    for (int k = 0; k < juce::jlimit (0, QoModulatableKnob::maxSlots, knob.numSlots); ++k)
    {
        auto& slot = knob.slots[(size_t) k];
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, colour);
        slot.thumbColour = colour;
    }
}

// Visits the same clamped range as setSlotOutline, so slots past numSlots stay unlinked. Repeated
// calls rely on setListenerIfNotYet to link a slot once.
void hookSlots (QoModulatableKnob& knob)
{
    for (int k = 0; k < juce::jlimit (0, QoModulatableKnob::maxSlots, knob.numSlots); ++k)
        knob.slots[(size_t) k].setListenerIfNotYet();
}

void setUpCaption (juce::Component& parent, juce::Label& label, juce::LookAndFeel& laf, const juce::String& text,
                   juce::Colour textColour, double fontSize, const juce::String& fontFace)
{
    parent.addAndMakeVisible (label);
    label.setLookAndFeel (&laf);
    // Sent without notification, so label listeners do not take the set-up for an edit.
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, textColour);
    label.getProperties().set ("fontsize", fontSize);
    label.getProperties().set ("fontface", fontFace);
}

// Mind the order of the colours: the background pair is on then off, the icon pair off then on.
// All four have the same type, so a swap compiles silently.
void setUpPowerButton (juce::Component& parent, juce::TextButton& button, juce::LookAndFeel& laf,
                       const juce::String& tooltip, juce::Colour on, juce::Colour off, juce::Colour iconOff,
                       juce::Colour iconOn)
{
    parent.addAndMakeVisible (button);
    button.setButtonText ("power");
    button.setLookAndFeel (&laf);
    // The button flips its own toggle state on a click, so a click handler must not flip it again.
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::textColourOffId, iconOff);
    button.setColour (juce::TextButton::textColourOnId, iconOn);
    button.getProperties().set ("svgname", "power");
}

// Traced for W = 410: the right gap is 12, so W1 = 398, and the title is 31 wide. The next gap is
// 11, which puts the line at x = 43. That leaves R = 356, whose 5 % (17) is capped to 16, and the
// result is x = 59 with width 340.
std::pair<int, int> layOutTitleColumn (juce::Label& title, juce::DrawablePath& separator, int W, int H)
{
    const int W1 = W - juce::jmin (W, juce::jlimit (1, 16, part (W, 0.03f)));
    const int tw = part (W1, 0.08f);
    title.setBounds (1, 1, tw, H);
    // Gaps stay within 1 to 16 pixels, but jmin never lets one exceed the space left; at W = 0
    // every gap is 0 and the returned width is 0.
    const int g2 = juce::jmin (W1 - tw, juce::jlimit (1, 16, part (W1 - tw, 0.03f)));
    juce::Path line;
    line.addRectangle ((float) (tw + g2 + 1), 1.0f, 1.0f, (float) H);
    separator.setPath (line);

    const int R = W1 - tw - g2;
    const int lg = juce::jmin (R, juce::jlimit (1, 16, part (R, 0.05f)));
    return { 1 + tw + g2 + lg, R - lg };
}

juce::Path strokeOutline (const juce::Path& path, float width, juce::PathStrokeType::JointStyle joints)
{
    juce::Path out;
    juce::PathStrokeType (width, joints, juce::PathStrokeType::butt).createStrokedPath (out, path);
    return out;
}

juce::String colourText (juce::Colour colour)
{
    // Leading zeros are not padded: 0xff101010 gives "ff101010", but a colour with alpha 0 such as
    // 0x00101010 gives "101010".
    return juce::String::toHexString ((int) colour.getARGB());
}
} // namespace FilterPanelStyle
