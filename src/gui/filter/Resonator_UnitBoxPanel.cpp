/*
 * Combines a caption, a value knob drawn as a number box and a pair of modulation slots into one
 * control. The owner binds it once the panel is built, either to a tree property or to a host
 * parameter; the slots use the tree in both cases. After that, recall pushes a stored value
 * through the knob, so whatever is bound to it follows.
 */
#include "gui/filter/Resonator_UnitBoxPanel.h"

#include "gui/filter/FilterPanelStyle.h"

using FilterPanelStyle::part;

Resonator_UnitBoxPanel::Resonator_UnitBoxPanel()
{
    const auto boxColour = theme->colour[7];
    addAndMakeVisible (modKnobs);
    for (auto& slot : modKnobs.slots)
        slot.setFontSizeFactor (0.85f);
    modKnobs.setThumbAndBgColor (theme->colour[13], boxColour);

    addAndMakeVisible (nameLabel);
    nameLabel.setLookAndFeel (&labelLaf.get());
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    nameLabel.setEditable (false, false, false);
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    nameLabel.getProperties().set ("fontsize", (double) 0.97f);
    nameLabel.getProperties().set ("fontface", "Medium");

    addAndMakeVisible (valueKnob);
    valueKnob.setLookAndFeel (&boxLaf.get());
    valueKnob.setTooltip ("Sets the value");
    valueKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    valueKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    valueKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    valueKnob.getProperties().set ("outline", 1);
    valueKnob.getProperties().set ("fontsize", (double) 0.7f);
    valueKnob.setColour (juce::Slider::textBoxBackgroundColourId, boxColour);
    valueKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc));
    valueKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff606060));
    valueKnob.setColour (juce::Slider::thumbColourId, juce::Colour (0x50a0a0a0));
}

Resonator_UnitBoxPanel::~Resonator_UnitBoxPanel()
{
    // The attachment refers to valueKnob and goes first. The look-and-feel pointers are declared
    // after the knob and label, so they are destroyed before them; clearing both here keeps the
    // components from pointing at a deleted look-and-feel.
    hostAttachment.reset();
    valueKnob.setLookAndFeel (nullptr);
    nameLabel.setLookAndFeel (nullptr);
}

void Resonator_UnitBoxPanel::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head,
                                            float defaultValue, juce::NormalisableRange<double> range)
{
    // The suffix selects the value itself: head "A6_c" binds the knob to "A6_c0".
    attacher.attachToSlider (tree, head + "0", defaultValue, range, valueKnob);
    modKnobs.prepareParams (tree, attacher, head);
}

void Resonator_UnitBoxPanel::attachToParameter (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree,
                                                QoParamAttacher& attacher, const juce::String& head)
{
    // Assigning alone would build the new attachment before destroying the old one, leaving two
    // bound to the knob for a moment.
    hostAttachment.reset();
    hostAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (apvts, head + "0", valueKnob);
    modKnobs.prepareParams (tree, attacher, head);
}

void Resonator_UnitBoxPanel::recall (float value)
{
    // Notification is needed so that listeners on the knob, such as the host attachment, pass the
    // value on.
    valueKnob.setValue ((double) value, juce::sendNotification);
    for (auto& slot : modKnobs.slots)
        slot.resetAssignment();
}

void Resonator_UnitBoxPanel::resized()
{
    auto area = getLocalBounds().reduced (1);
    // Both sizes are taken before anything is cut off, so the shares refer to the whole inner
    // area. Each gap is measured from the piece just placed, so its bounds must be set first.
    const int w = area.getWidth(), h = area.getHeight();
    modKnobs.setBounds (area.removeFromRight (part (w, 0.24f)));
    area.removeFromRight (part (modKnobs.getWidth(), 0.2f));
    nameLabel.setBounds (area.removeFromTop (part (h, 0.34f)));
    area.removeFromTop (part (nameLabel.getHeight(), 0.22f));
    valueKnob.setBounds (area);
}
