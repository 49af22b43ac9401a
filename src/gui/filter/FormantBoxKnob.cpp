/*
 * Adds a modulatable knob to its parent and restyles it as an outlined number box with two slots,
 * taking colours, sizes and tooltip from the given look.
 */
#include "gui/filter/FormantBoxKnob.h"

#include "gui/filter/FilterPanelStyle.h"

namespace FormantBoxKnob
{
void setUp (juce::Component& parent, QoModulatableKnob& knob, const QoVorbel4_ColorTheme& theme, juce::LookAndFeel& laf,
            const Look& look)
{
    using C = QoVorbel4_ColorTheme;
    parent.addAndMakeVisible (knob);
    auto& value = knob.valueSlider;
    value.setName ({});
    knob.setBgColor (look.background);
    value.setColour (juce::Slider::textBoxTextColourId, look.text);
    if (knob.labelMode == 1)
        knob.label.setColour (juce::Label::textColourId, look.text);
    value.setColour (juce::Slider::thumbColourId, look.thumb);
    FilterPanelStyle::setSlotOutline (knob, theme.colour[13]);
    knob.slotSizeFactor = look.slotSize;
    knob.slotsBeside = look.slotsBeside;
    knob.numSlots = 2;
    knob.isNumberBox = true;
    // Run by hand after the slot settings above, so that the layout takes them into account.
    knob.resized();

    // The slider does not own laf: the caller must keep it alive until the slider is destroyed or
    // given another.
    value.setLookAndFeel (&laf);
    value.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    value.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
    value.setColour (juce::Slider::textBoxBackgroundColourId, look.boxBackground);
    value.getProperties().set ("outline", 1);
    value.getProperties().set ("fontface", "Medium");
    value.getProperties().set ("fontsize", look.fontSize);
    // Holding Ctrl, Alt or Command while dragging swaps between velocity and normal dragging.
    value.setVelocityModeParameters (1.0, 1, theme.number[C::velocityOffsetNumber], true,
                                     juce::ModifierKeys::ctrlAltCommandModifiers);
    value.setTooltip (look.tooltip);
}
} // namespace FormantBoxKnob
