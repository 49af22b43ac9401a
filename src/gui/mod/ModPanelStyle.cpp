/*
 * Gives the controls of the modulator panels a common look. Each set-up function makes the control
 * a visible child of owner, then sets its look-and-feel, texts and colours, while binding is left
 * to the caller. Controls do not own their look-and-feel, so the caller must keep it alive and
 * detach it before it goes. Both caption toggles start from setUpCaptionToggle, and later calls
 * override what differs.
 */
#include "gui/mod/ModPanelStyle.h"

namespace ModPanelStyle
{
namespace
{
using T = QoVorbel4_ColorTheme;

juce::Colour themeColour (T::ColourIndex index)
{
    // Returned by value, because the temporary pointer may be the theme's last holder and would
    // then delete it on return.
    return juce::SharedResourcePointer<QoVorbel4_ColorTheme>()->colour[(size_t) index];
}

/** The colours both of a unit's caption toggles start with. */
void setUpCaptionToggle (juce::Component& owner, juce::TextButton& button, juce::LookAndFeel& laf, const juce::String& text,
                         const juce::String& tooltip)
{
    owner.addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&laf);
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    // The alpha byte is zero, so the "on" colour is fully transparent until a caller such as
    // setUpBiButton replaces it.
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00101010));
    button.setColour (juce::TextButton::buttonColourId, themeColour (T::selectorOffBg));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff101010));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
}
} // namespace

void setUpCaption (juce::Component& owner, juce::Label& label, juce::LookAndFeel& labelLaf, const juce::String& text,
                   float fontSize, const juce::String& fontFace)
{
    owner.addAndMakeVisible (label);
    label.setLookAndFeel (&labelLaf);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false);
    // Properties hold a var, so the colour is stored as its hex string. The label colour set below
    // carries the same theme entry; change the two together.
    label.getProperties().set ("bgcolor", themeColour (T::knobBg).toString());
    label.getProperties().set ("fontsize", fontSize);
    label.getProperties().set ("fontface", fontFace);
    label.setColour (juce::Label::backgroundColourId, themeColour (T::knobBg));
    label.setColour (juce::Label::textColourId, themeColour (T::valueBoxText));
}

void setUpValueBox (juce::Component& owner, QoModulatableKnob& knob, juce::LookAndFeel& numboxLaf, const juce::String& tooltip,
                    juce::Colour unitColour, float fontSize, int slots)
{
    owner.addAndMakeVisible (knob);
    auto& slider = knob.valueSlider;
    slider.setName ({});
    knob.setBgColor (themeColour (T::knobBg));
    slider.setColour (juce::Slider::textBoxTextColourId, themeColour (T::valueBoxText));
    // Alpha 0x1a is 26 of 255, a tint of about 10 % over the value box.
    slider.setColour (juce::Slider::thumbColourId, unitColour.brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    for (auto& slot : knob.slots)
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (T::modSlotOutline));
    knob.isNumberBox = true;
    knob.numSlots = slots;
    knob.slotsBeside = slots == 1 ? 1 : 0;
    // Assigning the slot fields does not lay the knob out again, so resized is called by hand once
    // they are set.
    knob.resized();
    slider.setLookAndFeel (&numboxLaf);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, themeColour (T::valueBoxBg));
    slider.getProperties().set ("fontface", "Medium");
    slider.getProperties().set ("fontsize", fontSize);
    // Dragging is normal by default; holding Ctrl, Alt or Command switches to velocity mode, which
    // uses the theme's offset.
    slider.setVelocityModeParameters (1.0, 1, juce::SharedResourcePointer<QoVorbel4_ColorTheme>()->number[T::velocityOffsetNumber], true,
                                      juce::ModifierKeys::ctrlAltCommandModifiers);
    slider.setTooltip (tooltip);
}

juce::String percentText (double value, const juce::String& suffix)
{
    // Floor rounds negative values down too, where a bare cast would cut towards zero: 0.756 gives
    // 75, and -0.255 gives -26.
    return juce::String ((juce::int64) std::floor (value * 100.0)) + suffix;
}

void setUpOpenButton (juce::Component& owner, juce::TextButton& button, juce::LookAndFeel& lfoButtonLaf,
                      const juce::String& tooltip)
{
    setUpCaptionToggle (owner, button, lfoButtonLaf, "Open", tooltip);
    // Read as a JUCE colour string, "0" is fully transparent.
    button.getProperties().set ("outlinecolor", "0");
}

void setUpBiButton (juce::Component& owner, juce::TextButton& button, juce::LookAndFeel& lfoButtonLaf)
{
    setUpCaptionToggle (owner, button, lfoButtonLaf, "Bi", "Bipolar switch");
    button.getProperties().set ("outlinecolor", themeColour (T::selectorOnBg).darker (0.6f).toString());
    // These four replace the colours that setUpCaptionToggle has just set, so they must come after
    // it.
    button.setColour (juce::TextButton::buttonOnColourId, themeColour (T::selectorOnBg));
    button.setColour (juce::TextButton::buttonColourId, themeColour (T::selectorOffBg));
    button.setColour (juce::TextButton::textColourOffId, themeColour (T::selectorOffText));
    button.setColour (juce::TextButton::textColourOnId, themeColour (T::selectorOnText));
}

// Unlike the toggles, this button takes its text colours from the caller, and click toggling is
// not switched on here. The two clicks named in the tooltip are not wired up here either.
void setUpDiceButton (juce::Component& owner, RndButton& button, juce::LookAndFeel& diceLaf, juce::Colour off, juce::Colour on)
{
    owner.addAndMakeVisible (button);
    button.setButtonText ("Dice");
    button.setLookAndFeel (&diceLaf);
    button.setColour (juce::TextButton::textColourOffId, off);
    button.setColour (juce::TextButton::textColourOnId, on);
    button.setTooltip ("Left click: randomize, Right click: initialize");
}
} // namespace ModPanelStyle
