/*
 * Presents a macro unit as either a knob or a button in the same place and binds it to one unit's
 * stored settings. The constructor styles the controls and listens to the power and bipolar
 * states; prepareParams then attaches tree properties and processor parameters and brings the
 * dependent controls into line. Later changes arrive through valueChanged, while the mode selector
 * calls applyMode. Power and mode act independently: one enables controls, the other shows or
 * hides them.
 */
#include "gui/mod/MacroUnitPanel.h"

#include "gui/base/QoGuiContracts.h"
#include "processor/PluginProcessor.h"

namespace
{
using T = QoVorbel4_ColorTheme;

/** A fraction of a length, formed in single precision and truncated. */
int part (float fraction, int length)
{
    return (int) (fraction * (float) length);
}
} // namespace

MacroUnitPanel::MacroUnitPanel()
    : dragItem ({}, juce::Colour (0xffb0b0b0), theme->colour[T::knobBg])
{
    const auto& c = theme->colour;

    addAndMakeVisible (outlinePath);
    outlinePath.setFill (juce::Colour (0xff7a7a7a));
    addAndMakeVisible (dragItem);
    addAndMakeVisible (modeSelector);

    addAndMakeVisible (powerButton);
    powerButton.getProperties().set ("svgname", "power");
    powerButton.getProperties().set ("scale", (double) 0.85f);
    powerButton.setLookAndFeel (&svgButtonLaf.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Macro unit on/off");
    powerButton.setColour (juce::TextButton::buttonOnColourId, c[T::knobBg]);
    powerButton.setColour (juce::TextButton::buttonColourId, c[T::knobBg]);
    powerButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    // Listening to the state's Value instead of to clicks also catches changes made by code, such
    // as a restored setting.
    powerButton.getToggleStateValue().addListener (this);

    addAndMakeVisible (bipolarButton);
    bipolarButton.setButtonText ("Bi");
    bipolarButton.setLookAndFeel (&lfoButtonLaf.get());
    bipolarButton.setClickingTogglesState (true);
    bipolarButton.setTooltip ("Bipolar switch, output signal becomes -1 ~ +1 range");
    bipolarButton.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.6f).toString());
    bipolarButton.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
    bipolarButton.setColour (juce::TextButton::buttonColourId, c[T::selectorOffBg]);
    bipolarButton.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
    bipolarButton.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
    bipolarButton.getToggleStateValue().addListener (this);

    addAndMakeVisible (macroKnob);
    auto& knob = macroKnob.valueSlider;
    // Holds only until prepareParams sets the number of the macro.
    knob.setName ("1");
    macroKnob.setBgColor (c[T::knobBg]);
    knob.setColour (juce::Slider::textBoxTextColourId, c[T::filterKnobText]);
    knob.setColour (juce::Slider::thumbColourId, c[T::macroColour]);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, c[T::knobBg].brighter (0.9f));
    for (auto& slot : macroKnob.slots)
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c[T::modSlotOutline]);
    macroKnob.slotsBeside = 1;
    macroKnob.slotSizeFactor = 0.25f;
    knob.setLookAndFeel (&knobLaf.get());
    knob.getProperties().set ("fontface", "Medium");
    knob.getProperties().set ("fontsize", (double) 1.7f);
    knob.setTooltip ("Sets the knob value");

    addAndMakeVisible (macroButton);
    macroButton.setLookAndFeel (&buttonLaf.get());
    macroButton.setColour (juce::TextButton::buttonOnColourId, c[T::macroColour]);
    macroButton.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
    macroButton.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
    macroButton.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText].darker (0.4f));
    macroButton.setTooltip ("Controls the button on/off. Right-click to change the button mode");

    int slotIndex = 0;
    // The slots receive indexes 0 and 1 in this order; prepareParams binds the first to f1 and f2
    // and the second to f3 and f4.
    for (auto* slot : { &buttonModSlot1, &buttonModSlot2 })
    {
        addAndMakeVisible (*slot);
        slot->slotIndex = slotIndex++;
        slot->setFontSizeFactor (0.5f);
        slot->depthKnob.setColour (juce::Slider::backgroundColourId, c[T::knobBg]);
        slot->depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c[T::modSlotOutline]);
    }

    addAndMakeVisible (nameLabel);
    nameLabel.setLookAndFeel (&labelLaf.get());
    nameLabel.setJustificationType (juce::Justification::centred);
    // A single click opens the editor, and losing the focus keeps the typed text.
    nameLabel.setEditable (true, false, false);
    nameLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xffc5c5c5));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xff101010));
    nameLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff000000));
    nameLabel.getProperties().set ("fontsize", (double) 0.9f);
    nameLabel.getProperties().set ("fontface", "Medium");
    nameLabel.setTooltip ("Clicks to rename the knob name label");
    nameLabel.setText ("Macro", juce::dontSendNotification);
}

MacroUnitPanel::~MacroUnitPanel()
{
    // The attachment refers to macroButton, so it is released while the button still exists.
    buttonAttachment.reset();
    powerButton.getToggleStateValue().removeListener (this);
    bipolarButton.getToggleStateValue().removeListener (this);
    // This listener is added only in prepareParams; removing one that was never added does
    // nothing.
    buttonModeHolder.getToggleStateValue().removeListener (this);
    // A component holds a plain pointer to its look-and-feel, so each is cleared before the shared
    // objects are released.
    for (juce::Component* child : { (juce::Component*) &powerButton, (juce::Component*) &bipolarButton,
                                    (juce::Component*) &macroButton, (juce::Component*) &nameLabel })
        child->setLookAndFeel (nullptr);
    macroKnob.valueSlider.setLookAndFeel (nullptr);
}

// Binds the panel to one macro. The ids are formed by adding a suffix to head, and the zero-based
// macroIndex is shown one higher, so 2 appears as "3". The panel must already sit inside the
// editor, because the processor's parameters are reached through it; if no editor is found, the
// knob and button attachments are skipped and the remaining bindings are still made.
void MacroUnitPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head,
                                    juce::String dragId, int macroIndex)
{
    const auto number = juce::String (macroIndex + 1);
    dragItem.identifier = dragId;

    attacher.attachToButton (unitTree, head + "c0", true, powerButton, true);
    attacher.attachToButton (unitTree, head + "d0", false, bipolarButton, true);
    attacher.attachToLabel (unitTree, head + "g0", "Macro", nameLabel);

    macroKnob.valueSlider.setName (number);

    if (auto* editor = QoGuiContext::findEditor (*this))
    {
        auto& state = editor->getEditorProcessor().apvts;
        macroKnob.setAttachments (state, unitTree, attacher, head + "e");
        // The old attachment goes first: alive while the new one sets the button to its
        // parameter's state, it would write that state into the parameter it was bound to.
        buttonAttachment.reset();
        buttonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, head + "f0", macroButton);
    }

    macroButton.setButtonText (number);
    buttonModSlot1.setAttachment (unitTree, attacher, head + "f1", head + "f2");
    buttonModSlot2.setAttachment (unitTree, attacher, head + "f3", head + "f4");

    // The holder is not shown by this panel. It keeps the button's behaviour as a toggle state
    // that the tree can be attached to.
    buttonModeHolder.setClickingTogglesState (true);
    attacher.attachToButton (unitTree, head + "i0", true, buttonModeHolder, true);
    // Read after the attachment, so that the button starts with the behaviour the holder has taken
    // on.
    macroButton.momentary = buttonModeHolder.getToggleState();
    // From here modeValue and the holder's toggle state share one source, so a change made on
    // either side is seen on the other.
    macroButton.modeValue.referTo (buttonModeHolder.getToggleStateValue());
    buttonModeHolder.getToggleStateValue().addListener (this);

    modeSelector.bindToTree (unitTree, attacher, head + "h0", 0.0f, 1.0);

    // Value listeners are notified asynchronously; the direct call sets the knob's centre before
    // this method returns.
    valueChanged (bipolarButton.getToggleStateValue());
    // Comes after bindToTree, so the controls match the index the selector holds once bound.
    applyMode (modeSelector.currentIndex);
}

// Mode 0 shows the knob, mode 1 the button with its two slots, and another value hides them all.
// Only visibility changes: attachments and bounds stay as they are, so switching needs no new
// layout.
void MacroUnitPanel::applyMode (int mode)
{
    macroKnob.setVisible (mode == 0);
    for (juce::Component* c : { (juce::Component*) &macroButton, (juce::Component*) &buttonModSlot1,
                                (juce::Component*) &buttonModSlot2 })
        c->setVisible (mode == 1);
}

void MacroUnitPanel::valueChanged (juce::Value& v)
{
    // JUCE passes listeners a copy of the Value, so the sender is recognised by its source;
    // comparing addresses would not find it.
    if (v.refersToSameSourceAs (bipolarButton.getToggleStateValue()))
    {
        macroKnob.setCenter (0.0, bipolarButton.getToggleState() ? 0.01 : 0.0);
        macroKnob.repaint();
    }
    else if (v.refersToSameSourceAs (buttonModeHolder.getToggleStateValue()))
    {
        // A behaviour restored by undo or written by "Initialize" is the one the button plays.
        macroButton.momentary = buttonModeHolder.getToggleState();
    }
    else if (v.refersToSameSourceAs (powerButton.getToggleStateValue()))
    {
        const auto on = powerButton.getToggleState();
        // powerButton is left out of the list, since it has to stay usable for switching the unit
        // on again.
        for (juce::Component* c : { (juce::Component*) &bipolarButton, (juce::Component*) &dragItem,
                                    (juce::Component*) &macroKnob, (juce::Component*) &macroButton,
                                    (juce::Component*) &nameLabel, (juce::Component*) &modeSelector })
            c->setEnabled (on);
    }
}

void MacroUnitPanel::enablementChanged()
{
    // Reapplies the power state when the panel itself is enabled or disabled, so the controls of a
    // unit that is switched off stay off.
    valueChanged (powerButton.getToggleStateValue());
}

// Divides the panel from top to bottom into the switch row, the main area, the name and the
// selector. Each height is cut from what the earlier parts left over, and the min and max calls
// keep sizes from going negative on a very small panel. The numbers below follow a panel of 160 x
// 240.
void MacroUnitPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto w0 = juce::jmax (W, 2) - 2, h0 = juce::jmax (H, 2) - 2;

    juce::Path frame;
    frame.addRoundedRectangle (1.0f, 1.0f, (float) w0, (float) h0, 2.0f);
    juce::Path outline;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, frame);
    outlinePath.setPath (outline);

    // The margin is 4 percent of the side, held between 1 and 8 pixels: 160 gives 6, while 240
    // would give 9 and is cut to 8.
    const auto mx = juce::jmax (juce::jmin (part (0.04f, W), 8), 1);
    const auto my = juce::jmax (juce::jmin (part (0.04f, H), 8), 1);
    const auto X = mx + 1, Y = my + 1;
    const auto IW = juce::jmax (w0 - 2 * mx, 0), IH = juce::jmax (h0 - 2 * my, 0);

    // The row of power, bipolar switch and drag handle.
    const auto rowH = juce::jmin (IH, part (0.15f, IH));
    const auto itemW = part (0.28f, IW), gap = part (0.07f, IW);
    // Centres three items and two gaps. IW is 146, items are 40 and gaps 10 wide, which leaves 6
    // pixels, so the row starts 3 to the right of X.
    const auto x1 = X + (int) (0.5 * (IW - 2 * gap - 3 * itemW));
    powerButton.setBounds (x1, Y, itemW, rowH);
    bipolarButton.setBounds (x1 + itemW + gap, Y, itemW, rowH);
    dragItem.setBounds (x1 + 2 * (itemW + gap), Y, itemW, rowH);

    // The macro: knob and button share the place, only one is shown.
    const auto s1 = juce::jmin (IH - rowH, part (0.62f, rowH));
    // IH is 222; the row takes 33 and the space below it 20, leaving 169 for the main area, name
    // and selector.
    const auto A = IH - rowH - s1;
    const auto yA = Y + rowH + s1;
    const auto mainH = juce::jmin (A, part (0.53f, A));

    const auto k = part (0.035f, IW);
    macroKnob.setBounds (X + k, yA + k, juce::jmax (IW - 2 * k, 0), juce::jmax (mainH - 2 * k, 0));

    const auto rightW = juce::jmin (IW, part (0.31f, IW));
    const auto leftW = IW - rightW;
    const auto g = juce::jmax (juce::jmin (part (0.06f, leftW), 10), 1);
    // leftW is 101 and the gap 6, so the button is 95 wide and ends at x = 102, clear of the slot
    // column that starts at 108.
    macroButton.setBounds (X, yA, leftW - juce::jmin (leftW, g), mainH);

    const auto xR = X + IW - rightW;
    const auto colW = juce::jmax (rightW - juce::jmin (rightW, juce::jmax (juce::jmin (part (0.09f, mainH), 8), 1)), 0);
    const auto v = part (0.05f, mainH);
    const auto colH = juce::jmax (mainH - 2 * v, 0);
    const auto half = juce::jmin (colH, part (0.5f, colH));
    buttonModSlot1.setBounds (xR, yA + v, colW, half);
    // The second slot takes the remainder, so an odd height loses no pixel: 81 splits into 40 and
    // 41.
    buttonModSlot2.setBounds (xR, yA + v + half, colW, colH - half);

    // Name and selector.
    const auto s2 = juce::jmin (A - mainH, part (0.4f, rowH));
    const auto yL = yA + mainH + s2;
    // With mainH at 89 and a space of 13, 67 pixels remain for the name, the space after it and
    // the selector.
    const auto B = A - mainH - s2;
    const auto labelH = juce::jmin (B, part (0.39f, B));
    const auto n = part (0.05f, IW);
    nameLabel.setBounds (X + n, yL, juce::jmax (IW - 2 * n, 0), juce::jmax (labelH, 0));

    const auto s3 = juce::jmin (B - labelH, part (0.45f, rowH));
    // The selector absorbs the earlier rounding: 67 less 26 for the name and 14 for the space
    // leaves 27, which ends exactly at the inner bottom edge, y = 231.
    modeSelector.setBounds (X, yL + labelH + s3, IW, B - labelH - s3);
}
