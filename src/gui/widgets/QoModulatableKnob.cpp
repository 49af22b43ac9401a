/*
 * Combines a value slider with modulation slots, and also offers a pair of slots without a value
 * slider. Binding gives the value and the slots numbered names in one scheme; from then on the
 * slots handle their own source and depth, and a depth reported through setModValProp() becomes a
 * property that the value slider is drawn with. Loops over the knob's slots go through
 * slotCount(), and resized() picks one of two layouts from the public-facing settings such as
 * slotsBeside and isNumberBox.
 */
#include "gui/widgets/QoModulatableKnob.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
/** The single-precision third used in the slot layouts. */
constexpr float third = 0.33333298f;
} // namespace

QoModulatableKnob::QoModulatableKnob (int)
{
    addAndMakeVisible (valueSlider);
    valueSlider.setName ("----");
    valueSlider.setTooltip ("Nothing");
    valueSlider.setLookAndFeel (&baseLookAndFeel.get());
    valueSlider.getProperties().set ("popupfontsize", (double) 0.3f);
    valueSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles run clockwise from the top, so the sweep starts at 225° (lower left), passes the top
    // at its midpoint and stops at 495°, which is 135° (lower right).
    valueSlider.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    valueSlider.setRange (0.0, 1.0, 0.0);

    valueSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
    valueSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    valueSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4));
    // This colour and the next have zero alpha, so neither the text box outline nor the track
    // shows.
    valueSlider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x0000a1e9));
    valueSlider.setColour (juce::Slider::trackColourId, juce::Colour (0x00e4007f));

    // Drags stay absolute; Ctrl, Alt or Command switch to velocity mode while held.
    valueSlider.setVelocityModeParameters (1.0, 1, velocityOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);

    // Slots beyond the count at this moment are not made children here and get no index.
    for (int k = 0; k < slotCount(); ++k)
    {
        addAndMakeVisible (slots[(size_t) k]);
        slots[(size_t) k].slotIndex = k;
    }
}

QoModulatableKnob::~QoModulatableKnob()
{
    valueSlider.setLookAndFeel (nullptr);
}

int QoModulatableKnob::slotCount() const noexcept
{
    // Keeps the loops inside the slots array whatever numSlots holds.
    return juce::jlimit (0, maxSlots, numSlots);
}

void QoModulatableKnob::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String name, float defaultValue,
                                       juce::NormalisableRange<double> range, juce::String altHead)
{
    // With name "x", the value is "x0", slot 0 uses "x1" for its source and "x2" for its depth,
    // and slot 1 uses "x3" and "x4". An altHead replaces the stem for the slots only; the value
    // stays under name.
    attacher.attachToSlider (tree, name + "0", defaultValue, range, valueSlider);

    const auto stem = altHead.isNotEmpty() ? altHead : name;
    for (int k = 0; k < slotCount(); ++k)
        slots[(size_t) k].setAttachment (tree, attacher, stem + juce::String (2 * k + 1), stem + juce::String (2 * k + 2));
}

void QoModulatableKnob::setAttachments (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree,
                                        QoParamAttacher& attacher, juce::String name)
{
    // The old attachment goes first: alive while the new one moves the slider to its parameter's
    // value, it would write that value into the parameter it was bound to.
    attachment.reset();
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, name + "0", valueSlider);

    // Only the value is bound to a processor parameter; the slots still store their source and
    // depth in the tree.
    for (int k = 0; k < slotCount(); ++k)
        slots[(size_t) k].setAttachment (tree, attacher, name + juce::String (2 * k + 1), name + juce::String (2 * k + 2));
}

void QoModulatableKnob::initKnobUnit (float value)
{
    // The notification carries the value on to whatever the slider is bound to.
    valueSlider.setValue ((double) value, juce::sendNotification);

    // The first two slots are cleared whatever numSlots says.
    const auto slotsToClear = slotCount() == maxSlots ? maxSlots : 2;
    for (int k = 0; k < slotsToClear; ++k)
        slots[(size_t) k].resetAssignment();
}

void QoModulatableKnob::setBgColor (juce::Colour colour)
{
    bgColour = colour;
    valueSlider.setColour (juce::Slider::backgroundColourId, colour);

    for (int k = 0; k < slotCount(); ++k)
    {
        auto& slot = slots[(size_t) k];
        slot.bgColour = colour;
        slot.depthKnob.setColour (juce::Slider::backgroundColourId, colour);
        slot.depthKnob.repaint();
        slot.repaint();
    }

    // The label takes the background only in mode 1, the same mode in which enablementChanged()
    // shows and hides it.
    if (labelMode == 1)
        label.setColour (juce::Label::backgroundColourId, colour);
    repaint();
}

void QoModulatableKnob::setModValProp (int slot, double depth)
{
    // The depth is bent through the shared curve table before it is stored, so the property holds
    // the shaped amount and not the knob's raw position. Slot 0 writes key number 1.
    const auto shaped = Scurve::shapeSigned (curves->table0, (float) depth);
    valueSlider.getProperties().set (QoLafProps::modKey (slot + 1), (double) shaped);
    valueSlider.repaint();
}

void QoModulatableKnob::setCenter (double centre, double halfWidth)
{
    // A centre of 0.5 with half-width 0.02 gives a snap interval of 0.48 to 0.52 and sets the
    // centre flag. A half-width of 0 clears the flag and shrinks the interval to the centre
    // itself.
    valueSlider.getProperties().set (QoLafProps::iscenter, halfWidth > 0.0 ? 1 : 0);
    valueSlider.snapEnabled = true;
    valueSlider.snapCentre = centre;
    valueSlider.snapHigh = centre + halfWidth;
    // A negative half-width would put the low end above the high one, so both ends collapse to one
    // point: centre 0.5 with −0.1 gives 0.4 for each.
    valueSlider.snapLow = halfWidth < 0.0 ? valueSlider.snapHigh : centre - halfWidth;
}

void QoModulatableKnob::enablementChanged()
{
    const auto enabled = isEnabled();

    for (int k = 0; k < slotCount(); ++k)
        slots[(size_t) k].setEnabled (enabled);

    if (labelMode == 1)
        label.setVisible (enabled);

    // While disabled, mouse events fall through the slider to this component.
    valueSlider.setInterceptsMouseClicks (enabled, enabled);
}

void QoModulatableKnob::resized()
{
    if (isNumberBox)
        layOutNumberBox (getWidth(), getHeight());
    else
        layOutKnob (getWidth(), getHeight());
}

void QoModulatableKnob::layOutKnob (int width, int height)
{
    const auto innerW = juce::jmax (width, 2) - 2, innerH = juce::jmax (height, 2) - 2;
    const auto twoSlots = slotCount() == 2;

    // Slots go in a row below the slider. With an inner area of 60 by 80 and a size factor of
    // 0.25, s is 20 and d is 60, so the slider is 59 high, leaving a one-pixel gap. The 20 spare
    // pixels give a gap of 6 and x = 14 / 2 + 1 = 8, placing the slots at 8 and 34.
    if (slotsBeside == 0)
    {
        const auto s = juce::jmin (innerH, (int) (slotSizeFactor * (float) innerH));
        const auto d = innerH - s;
        valueSlider.setBounds (1, 1, innerW, juce::jmax (d - 1, 0));

        // The constant is slightly under a third, so 30 spare pixels give a gap of 9, not 10. A
        // single slot keeps the left place of the pair instead of being centred.
        const auto gap = (int) ((float) (innerW - 2 * s) * third);
        const auto x = (int) (0.5 * (double) (innerW - 2 * s - gap)) + 1;
        slots[0].setBounds (x, d + 1, s, s);
        if (twoSlots)
            slots[1].setBounds (x + s + gap, d + 1, s, s);
        return;
    }

    const auto s = juce::jmin (innerW, (int) (slotSizeFactor * (float) innerW));
    // Places the slot column against the inner right edge: a width of 62 with s = 15 gives x = 46,
    // and the slider ends one pixel before it.
    const auto x = juce::jmax (width, 2) - 1 - s;
    const auto d = innerW - s;
    valueSlider.setBounds (1, 1, juce::jmax (d - 1, 0), innerH);

    const auto gap = (int) ((float) (innerH - 2 * s) * third);
    const auto y = (int) (0.5 * (double) (innerH - 2 * s - gap)) + 1;
    slots[0].setBounds (x, y, s, s);
    if (twoSlots)
        slots[1].setBounds (x, y + s + gap, s, s);
}

void QoModulatableKnob::layOutNumberBox (int width, int height)
{
    if (slotCount() == 1)
    {
        // The slot is a little wider than the box is high. At 100 by 20, s is 21 and r is 79, so
        // the slider gets 75 pixels and the slot starts at 79.
        const auto s = juce::jmin (width, (int) (1.08f * (float) height));
        const auto r = width - s;
        valueSlider.setBounds (0, 0, juce::jmin (r, (int) (0.95f * (float) r)), height);
        slots[0].setBounds (r, 0, s, height);
        return;
    }

    if (slotCount() != 2)
        return;

    if (slotsBeside == 0)
    {
        // At 80 by 40, s is 16 and t is 24; the slider is 22 high, and the slots sit at x = 16 and
        // 47 directly under that area.
        const auto s = juce::jmin (height, (int) (0.42f * (float) height));
        const auto t = height - s;
        valueSlider.setBounds (0, 0, width, juce::jmin (t, (int) (0.92f * (float) t)));

        const auto gap = (int) ((float) (width - 2 * s) * third);
        const auto x = (int) (0.5 * (double) (width - 2 * s - gap));
        slots[0].setBounds (x, t, s, s);
        slots[1].setBounds (x + s + gap, t, s, s);
        return;
    }

    // Here a is the width set aside for both slots, limited to the whole box.
    const auto a = juce::jmin (width, (int) (2.0f * slotSizeFactor * (float) height));
    const auto r = width - a;
    valueSlider.setBounds (0, 0, juce::jmin (r, (int) (0.97f * (float) r)), height);

    // Slots take the full height if two of them fit in the area with room to spare, otherwise 0.48
    // of its width. With height 20, an area of 60 gives s = 20, while an area of 40 gives 19, so a
    // slot does not outgrow the box in either case.
    const auto s = height < (int) (0.5f * (float) a) ? height : (int) (0.48f * (float) a);
    const auto gap = (int) ((float) (a - 2 * s) * third);
    const auto x = r + (int) (0.5 * (double) (a - 2 * s - gap));
    const auto y = height / 2 - s / 2;
    slots[0].setBounds (x, y, s, s);
    slots[1].setBounds (x + s + gap, y, s, s);
}

//==============================================================================
PairOfModKnobs::PairOfModKnobs()
    : bgColour (theme->colour[QoVorbel4_ColorTheme::knobBg])
{
    for (int k = 0; k < 2; ++k)
    {
        auto& slot = slots[(size_t) k];
        addAndMakeVisible (slot);
        slot.slotIndex = k;
        slot.setFontSizeFactor (0.75f);
    }

    // Runs after the slots are set up and pushes the theme colours into them, using the same path
    // as a later recolouring.
    setThumbAndBgColor (theme->colour[QoVorbel4_ColorTheme::modSlotOutline], bgColour);
}

PairOfModKnobs::~PairOfModKnobs() = default;

void PairOfModKnobs::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head)
{
    // The numbering matches the slots of the full knob; the name ending in 0 is left out because
    // there is no value slider.
    slots[0].setAttachment (tree, attacher, head + "1", head + "2");
    slots[1].setAttachment (tree, attacher, head + "3", head + "4");
}

void PairOfModKnobs::setThumbAndBgColor (juce::Colour thumb, juce::Colour bg)
{
    bgColour = bg;

    for (auto& slot : slots)
    {
        slot.bgColour = bg;
        slot.depthKnob.setColour (juce::Slider::backgroundColourId, bg);
        slot.thumbColour = thumb;
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, thumb);
        slot.repaint();
    }

    repaint();
}

void PairOfModKnobs::resized()
{
    const auto innerW = juce::jmax (getWidth(), 2) - 2, innerH = juce::jmax (getHeight(), 2) - 2;

    if (sideBySide)
    {
        // The slots are squares as high as the inner area. With an inner area of 100 by 30, 40
        // pixels are spare, the gap is 13 and x = 13 + 1 = 14, so the slots start at 14 and 57.
        const auto s = innerH;
        const auto gap = (int) ((float) (innerW - 2 * s) * 0.33f);
        const auto x = (int) (0.5 * (double) (innerW - 2 * s - gap)) + 1;
        slots[0].setBounds (x, 1, s, s);
        slots[1].setBounds (x + s + gap, 1, s, s);
        return;
    }

    // The same arithmetic turned upright: the width sets the slot size and the spare height is
    // shared out.
    const auto s = innerW;
    const auto gap = (int) ((float) (innerH - 2 * s) * 0.33f);
    const auto y = (int) (0.5 * (double) (innerH - 2 * s - gap)) + 1;
    slots[0].setBounds (1, y, s, s);
    slots[1].setBounds (1, y + s + gap, s, s);
}
