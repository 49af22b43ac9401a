/*
 * Styles the controls of an FX panel by adding each to the panel, pointing it at a shared
 * look-and-feel and writing the colours and component properties for it. The makers build on each
 * other: syncToggle() and triggerButton() start from button(), stripBox() from slider(), and
 * modPair() from boxedModPair(). In these the base call comes first, since it would otherwise
 * overwrite the specific settings. Colours are read from the shared theme when a maker runs and
 * then stored in the control, so a control does not follow a later theme change by itself.
 */
#include "gui/fx/FxPanelMakers.h"

#include "gui/base/QoGlyphPath.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
using T = QoVorbel4_ColorTheme;
} // namespace

const juce::String FxPanelMakers::ctrlSeqMessageText { "Under the \ncontrol of \nCTRL SEQ" };

// Only stores the reference and adds nothing to the panel, so it can run as a member initialiser
// while the panel is still being constructed.
FxPanelMakers::FxPanelMakers (juce::Component& panelToFill) : panel (panelToFill) {}

juce::Colour FxPanelMakers::textColour() const noexcept { return theme->colour[T::valueBoxText]; }
juce::Colour FxPanelMakers::boxColour() const noexcept { return theme->colour[T::controlBg]; }
juce::Colour FxPanelMakers::messageColour() const noexcept { return theme->colour[38].brighter (0.3f); }

void FxPanelMakers::setVelocityDrag (juce::Slider& slider) const
{
    // Velocity mode stays off: a plain drag sets the value, Ctrl, Alt or Command make it relative.
    slider.setVelocityModeParameters (velocitySensitivity, velocityThreshold, theme->number[T::velocityOffsetNumber], true,
                                      juce::ModifierKeys::ctrlAltCommandModifiers);
}

void FxPanelMakers::label (juce::Label& label, const juce::String& text, juce::Colour colour, float fontSize)
{
    panel.addAndMakeVisible (label);
    // JUCE keeps a plain pointer to the look and does not own it, so the label must be gone, or
    // given another look, before this object releases it.
    label.setLookAndFeel (&labelLook.get());
    // Setting the caption notifies no label listeners, as this is set-up and not an edit.
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, colour);
    label.getProperties().set (QoLafProps::fontsize, (double) fontSize);
    label.getProperties().set (QoLafProps::fontface, "Medium");
}

void FxPanelMakers::knob (QoModulatableKnob& knob, const juce::String& name, double fontSize)
{
    // The styling goes to the inner valueSlider, while visibility and the background colour are
    // set on the knob itself.
    const auto& c = theme->colour;
    panel.addAndMakeVisible (knob);
    auto& value = knob.valueSlider;
    value.setName (name);
    knob.setBgColor (c[T::knobBg]);

    value.setColour (juce::Slider::textBoxTextColourId, c[T::valueBoxText]);
    // The inner label is coloured only in label mode 1; in other modes its colour is left as it
    // was.
    if (knob.labelMode == 1)
        knob.label.setColour (juce::Label::textColourId, c[T::valueBoxText]);
    // Alpha 0x1A is 26 of 255, about 10 percent, which keeps the value bar faint. The cast selects
    // withAlpha's 0 to 255 overload; a plain int would be ambiguous with the float one, which
    // takes 0 to 1.
    value.setColour (juce::Slider::thumbColourId, c[35].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));

    for (int k = 0; k < 2; ++k)
    {
        auto& slot = knob.slots[(size_t) k];
        slot.thumbColour = c[T::modSlotOutline];
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c[T::modSlotOutline]);
    }

    knob.isNumberBox = true;
    knob.slotsBeside = 0;
    // This look belongs to the knob and not to the makers, so each knob made here uses its own
    // numboxLookAndFeel member.
    value.setLookAndFeel (&knob.numboxLookAndFeel.get());
    value.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    value.setColour (juce::Slider::textBoxBackgroundColourId, c[T::valueBoxBg]);
    value.getProperties().set (QoLafProps::fontsize, fontSize);
    setVelocityDrag (value);
}

// Also the base for syncToggle() and triggerButton(), which replace part of what is set here, so a
// change in this method reaches them too.
void FxPanelMakers::button (juce::TextButton& button, const juce::String& text, const juce::String& tooltip)
{
    const auto& c = theme->colour;
    panel.addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&syncButtonLook.get());
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    // The outline colour travels as a string of ARGB hex digits in a component property, not as a
    // JUCE colour id.
    button.getProperties().set (QoLafProps::outlinecolor, juce::String::toHexString ((int) c[16].darker (0.5f).getARGB()));
    button.setColour (juce::TextButton::buttonOnColourId, c[16]);
    button.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
    button.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText].darker (0.2f));
    button.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
}

void FxPanelMakers::syncToggle (juce::TextButton& toggle, const juce::String& tooltip)
{
    const auto& c = theme->colour;
    button (toggle, "sync", tooltip);
    // Colour::toString() also yields ARGB hex digits, so this replaces button()'s outline in the
    // same format.
    toggle.getProperties().set (QoLafProps::outlinecolor, c[T::controlBg].toString());
    toggle.setColour (juce::TextButton::buttonOnColourId, c[T::accent].brighter (0.1f));
    toggle.setColour (juce::TextButton::buttonColourId, c[T::knobBg].darker (0.2f));
    toggle.setColour (juce::TextButton::textColourOffId, c[T::accent].darker (0.2f));
    toggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
}

void FxPanelMakers::slider (juce::Slider& slider, const juce::String& name, const juce::String& tooltip, bool velocityDrag)
{
    panel.addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTooltip (tooltip);
    slider.setLookAndFeel (&sliderLook.get());
    // sliderFontSize is read at this moment, so changing it later does not affect sliders already
    // made.
    slider.getProperties().set (QoLafProps::fontsize, sliderFontSize);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // When this is skipped the slider's velocity settings are not touched at all, so a new slider
    // keeps JUCE's defaults.
    if (velocityDrag)
        setVelocityDrag (slider);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, theme->colour[T::controlBg]);
    slider.setColour (juce::Slider::thumbColourId, theme->colour[34].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (sliderTextColour));
}

void FxPanelMakers::stripBox (juce::Slider& box, const juce::String& name, const juce::String& tooltip, double fontSize)
{
    const auto& c = theme->colour;
    slider (box, name, tooltip, false);
    // Drops the fill that slider() has just set; findColour() then falls back to the
    // look-and-feel's colour for this id.
    box.removeColour (juce::Slider::textBoxBackgroundColourId);
    // Has to come after slider(), whose font size it replaces, and before the next line, which
    // swaps its 0xFF787878 outline for the strip box colour.
    frameNumberBox (box, fontSize);
    box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (stripBoxFrameColour));
    // JUCE measures clockwise from the top, so the arc runs from 225 to 495 degrees: a 270 degree
    // sweep from lower left to lower right. The final true stops a drag at the ends instead of
    // wrapping round.
    box.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    box.setColour (juce::Slider::backgroundColourId, c[T::controlBg]);
    box.setColour (juce::Slider::rotarySliderOutlineColourId, c[T::accent].darker (0.3f));
    box.setColour (juce::Slider::thumbColourId, c[35].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
}

void FxPanelMakers::triggerButton (juce::TextButton& trigger, const juce::String& text, const juce::String& iconName,
                                   const juce::String& tooltip)
{
    // The tooltip stays empty here because it is set at the end of this method.
    button (trigger, text, {});
    trigger.getProperties().set (QoLafProps::svgname, iconName);
    // Replaces the sync-button look that button() installed; the toggling behaviour from button()
    // remains.
    trigger.setLookAndFeel (&pauseButtonLook.get());
    trigger.setColour (juce::TextButton::buttonColourId, boxColour());
    // The off colour is derived from the box colour, so the idle icon stands out only slightly
    // from its background.
    trigger.setColour (juce::TextButton::textColourOffId, boxColour().brighter (0.3f));
    trigger.setColour (juce::TextButton::textColourOnId, juce::Colour (triggerOnColour));
    trigger.setTooltip (tooltip);
}

void FxPanelMakers::modPair (PairOfModKnobs& pair)
{
    // The shared set-up comes first, then the fixed text size is applied to each slot;
    // boxedModPair() alone leaves that size as the pair has it.
    boxedModPair (pair);
    for (auto& slot : pair.slots)
        slot.setFontSizeFactor (modPairFontSize);
}

void FxPanelMakers::boxedModPair (PairOfModKnobs& pair)
{
    panel.addAndMakeVisible (pair);
    pair.setThumbAndBgColor (boxColour().brighter (0.2f), boxColour());
}

// Needs no theme or panel, hence static. It overwrites the slider's outline colour and font size,
// so call it after slider() and set a different outline colour after it.
void FxPanelMakers::frameNumberBox (juce::Slider& slider, double fontSize)
{
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff787878));
    slider.getProperties().set (QoLafProps::outline, 1);
    slider.getProperties().set (QoLafProps::fontsize, fontSize);
}

juce::Path FxPanelMakers::ctrlSeqMessage (juce::Rectangle<int> box, float height)
{
    return QoGlyphPath::fittedLine (ctrlSeqMessageText, "Medium", height, box.toFloat());
}
