/*
 * Builds the rotary motion controls, ties them to tree properties and shows those that fit the
 * current switches. Visibility is settled in one chain: powerButtonClicked handles what depends on
 * the power alone, then calls syncButtonClicked for what depends on sync as well. A power click, a
 * sync change, a new parent and a delayed call after binding all lead into that chain. The value
 * texts come from functions installed in setAttachments; the synced speed's text also depends on
 * the clock type, so a new clock type has to refresh it.
 */
#include "gui/filter/RotMotionPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/FilterValueTexts.h"
#include "gui/filter/FormantBoxKnob.h"

#include <cmath>

using FilterPanelStyle::part;

namespace
{
// The synced speed's value is an index into this table, so the order is part of the stored state,
// and the slider range 0 .. 13 in setAttachments must match the 14 entries.
const std::array<const char*, 14> divisionNames { "128/1", "64/1", "32/1", "16/1", "8/1", "4/1", "2/1",
                                                  "1/1",   "1/2",  "1/4",  "1/8",  "1/16", "1/32", "1/64" };
const juce::NormalisableRange<double> rotaryUnitRange (0.0, 1.0);
} // namespace

RotMotionPanel::RotMotionPanel()
{
    const auto& c = theme->colour;
    addAndMakeVisible (directionButton);
    addAndMakeVisible (clockTypeButton);
    clockTypeButton.applySelectorColours (c[7]);

    const std::pair<juce::Label*, const char*> labels[] { { &titleLabel, "RM" }, { &speedLabel, "Speed" },
                                                          { &widthLabel, "Width" }, { &phaseLabel, "Phase" } };
    for (auto [label, text] : labels)
    {
        FilterPanelStyle::setUpCaption (*this, *label, *labelLaf, text, juce::Colour (0xff959595), (double) 0.72f, "Medium");
        if (label != &titleLabel)
        {
            label->getProperties().set ("fontsize", (double) 0.68f);
            label->setJustificationType (juce::Justification::centredLeft);
        }
    }

    FilterPanelStyle::setUpPowerButton (*this, powerButton, *powerLaf, "Rotary Motion On/Off", c[5], c[7],
                                        juce::Colour (0xff444444), juce::Colours::white);
    powerButton.setButtonText ("Power");
    powerButton.onClick = [this] { powerButtonClicked(); };

    addAndMakeVisible (syncButton);
    syncButton.setButtonText ("sync");
    syncButton.setLookAndFeel (&syncLaf.get());
    syncButton.setClickingTogglesState (true);
    syncButton.getProperties().set ("outlinecolor", "ffa0a0a0");
    syncButton.setColour (juce::TextButton::buttonOnColourId, c[3].brighter (0.1f));
    syncButton.setColour (juce::TextButton::buttonColourId, c[7]);
    syncButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    syncButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    // Listening to the toggle value instead of clicks also catches changes that arrive through the
    // bound property.
    syncButton.getToggleStateValue().addListener (this);

    addAndMakeVisible (phaseBox);
    phaseBox.setTooltip ("Sets the phase start position");
    phaseBox.setLookAndFeel (&numboxLaf.get());
    phaseBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    phaseBox.getProperties().set ("outline", 1);
    phaseBox.getProperties().set ("fontsize", (double) 0.75f);
    phaseBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    phaseBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    phaseBox.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc));
    // The cast selects the byte overload of withAlpha: 0x1f is 31 of 255, about 12 % opaque.
    phaseBox.setColour (juce::Slider::thumbColourId, c[21].withAlpha ((juce::uint8) 0x1f));
    phaseBox.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff606060));
    phaseBox.setColour (juce::Slider::textBoxBackgroundColourId, c[7]);

    // The two speed knobs get the same look because they take turns in the same place; the width
    // knob copies it and changes the tooltip.
    const FormantBoxKnob::Look look { c[7], c[15], c[21].withAlpha ((juce::uint8) 0x1f), c[14], (double) 0.7f, 1, 0.82f,
                                      "Sets the rotary speed" };
    FormantBoxKnob::setUp (*this, freeSpeedKnob, *theme, *knobBoxLaf, look);
    FormantBoxKnob::setUp (*this, syncedSpeedKnob, *theme, *knobBoxLaf, look);
    auto widthLook = look;
    widthLook.tooltip = "Sets the rotary width";
    FormantBoxKnob::setUp (*this, widthKnob, *theme, *knobBoxLaf, widthLook);
}

// Each widget gives up its pointer to a shared look and feel, since that object is deleted
// together with its last SharedResourcePointer.
RotMotionPanel::~RotMotionPanel()
{
    syncButton.getToggleStateValue().removeListener (this);
    for (auto* k : { &syncedSpeedKnob, &freeSpeedKnob, &widthKnob })
        k->valueSlider.setLookAndFeel (nullptr);
    phaseBox.setLookAndFeel (nullptr);
    syncButton.setLookAndFeel (nullptr);
    powerButton.setLookAndFeel (nullptr);
    for (auto* l : { &titleLabel, &speedLabel, &widthLabel, &phaseLabel })
        l->setLookAndFeel (nullptr);
}

// Exactly 0 is the special case: 0.001 already gives floor (0.36), shown as "0", and 1.0 gives
// "360".
juce::String RotMotionPanel::phaseText (double v)
{
    return v == 0.0 ? juce::String ("Rnd") : juce::String ((int) std::floor (v * 360.0));
}

// Maps 0 .. 1 exponentially to hundredths of a hertz and floors them: 0 gives 1, shown as 0.01,
// and 1 gives floor (1000.1) = 1000, shown as 10. At 0.3, 300 to the power 0.3 is about 5.535, the
// sum about 16.15 and the result 0.16. The extra 0.1 in 999.1 keeps the top from falling to 999
// through rounding.
juce::String RotMotionPanel::rateText (double v)
{
    const auto hz = std::floor (1.0 + 999.1 * (std::exp (v * std::log (300.0)) - 1.0) / 299.0) * 0.01;
    return juce::String (hz).paddedRight (' ', 5) + "Hz";
}

// The cast drops a fraction and jlimit keeps the index inside the table. The default 8 gives
// "1/2", which becomes "1/2T" with clock type 1 and "1/2D" with clock type 2.
juce::String RotMotionPanel::divisionText (double v) const
{
    const auto index = juce::jlimit (0, (int) divisionNames.size() - 1, (int) v);
    const auto clock = clockTypeButton.currentIndex;
    return juce::String (divisionNames[(size_t) index]) + (clock == 1 ? "T" : clock == 2 ? "D" : "");
}

// Assigning a text function does not change the text already shown, so the loop at the end updates
// the four sliders once their functions are in place.
void RotMotionPanel::setAttachments (juce::ValueTree tree, QoParamAttacher& attacher)
{
    attacher.attachToButton (tree, "A5_v0", false, powerButton, true);
    attacher.attachToButton (tree, "A5_w0", false, syncButton, true);
    clockTypeButton.prepareParams (tree, attacher, "A5_x0", 2);
    attacher.attachToSlider (tree, "A5_v2", 0.0f, rotaryUnitRange, phaseBox);
    phaseBox.textFromValueFunction = phaseText;
    directionButton.bindToTree (tree, attacher, "A5_v1", 0.0f, 1.0);
    freeSpeedKnob.prepareParams (tree, attacher, "A5_k", 0.3f, rotaryUnitRange, {});
    freeSpeedKnob.valueSlider.textFromValueFunction = rateText;
    // The last argument names the free knob's ID, which is how both speeds share assignments,
    // while the value keeps its own ID "A5_l". The step of 1 makes each value a whole table index.
    syncedSpeedKnob.prepareParams (tree, attacher, "A5_l", 8.0f, juce::NormalisableRange<double> (0.0, 13.0, 1.0), "A5_k");
    syncedSpeedKnob.valueSlider.textFromValueFunction = [this] (double v) { return divisionText (v); };
    widthKnob.prepareParams (tree, attacher, "A5_m", 0.5f, rotaryUnitRange, {});
    widthKnob.valueSlider.textFromValueFunction = [] (double v) { return FilterValueTexts::wholePercent (v, false); };
    for (juce::Slider* s : { (juce::Slider*) &phaseBox, (juce::Slider*) &freeSpeedKnob.valueSlider,
                             (juce::Slider*) &syncedSpeedKnob.valueSlider, (juce::Slider*) &widthKnob.valueSlider })
        s->updateText();
    // Runs the visibility pass again 800 ms after binding, with the switch states of that moment.
    refreshCall.start (refreshDelayMs, [this] { powerButtonClicked(); });
}

// The fallbacks of the phase and the knobs (0, 0.3, 8 and 0.5) repeat the defaults in
// setAttachments; change them together, or a tree without the property recalls another value than
// binding sets. The knob values are read with a trailing 0: the head "A5_k" becomes "A5_k0".
void RotMotionPanel::loadStateFromVt (const juce::ValueTree& tree)
{
    using namespace FilterStateRecall;
    setToggle (powerButton, read (tree, "A5_v0", 0.0f));
    setToggle (syncButton, read (tree, "A5_w0", 0.0f));
    setChoice (clockTypeButton, read (tree, "A5_x0", 0.0f));
    phaseBox.setValue (read (tree, "A5_v2", 0.0f), juce::sendNotification);
    setChoice (directionButton, read (tree, "A5_v1", 0.0f));
    freeSpeedKnob.initKnobUnit (read (tree, "A5_k0", 0.3f));
    syncedSpeedKnob.initKnobUnit (read (tree, "A5_l0", 8.0f));
    widthKnob.initKnobUnit (read (tree, "A5_m0", 0.5f));
}

// Reads the button's state and not an event, so it can run at any time. The speed knobs and the
// clock type are not in the list because they also depend on sync; the final call is needed with
// the power off too, as it is what hides them.
void RotMotionPanel::powerButtonClicked()
{
    const auto on = powerButton.getToggleState();
    for (juce::Component* c : { (juce::Component*) &directionButton, (juce::Component*) &widthKnob,
                                (juce::Component*) &phaseBox, (juce::Component*) &syncButton,
                                (juce::Component*) &speedLabel, (juce::Component*) &widthLabel,
                                (juce::Component*) &phaseLabel })
        c->setVisible (on);
    syncButtonClicked();
}

void RotMotionPanel::syncButtonClicked()
{
    const auto on = powerButton.getToggleState(), sync = syncButton.getToggleState();
    // The two conditions exclude each other, so at most one of the knobs sharing speedArea is
    // visible afterwards.
    freeSpeedKnob.setVisible (on && ! sync);
    syncedSpeedKnob.setVisible (on && sync);
    clockTypeButton.setVisible (on && sync);
}

void RotMotionPanel::valueChanged (juce::Value& v)
{
    // Comparing sources still works after the binding has made the button's value refer to a tree
    // property.
    if (v.refersToSameSourceAs (syncButton.getToggleStateValue()))
        syncButtonClicked();
}

void RotMotionPanel::parentHierarchyChanged()
{
    // JUCE also calls this when a component further up changes its parent, so the pass may run
    // often; repeating it with the same switches changes nothing.
    powerButtonClicked();
}

void RotMotionPanel::handleCommandMessage (int commandId)
{
    // A new clock type leaves the slider's value as it was, so the slider has no reason of its own
    // to rebuild its text.
    if (commandId == ClockTypeButton2::followedCommand)
        syncedSpeedKnob.valueSlider.updateText();
}

void RotMotionPanel::resized()
{
    // One pixel stays free on each side, and a panel under 2 pixels gives 0 instead of a negative
    // size. R is the top row's height and also scales its buttons; G is the vertical gap.
    const int W = juce::jmax (getWidth(), 2) - 2, H = juce::jmax (getHeight(), 2) - 2;
    const int R = juce::jmin (H, part (H, 0.14f));
    const int G = part (R, 0.2f);

    // Top row: power, title, direction.
    const int pw = juce::jmin (W, part (R, 0.91f));
    const int pi = part (R, 0.1f);
    powerButton.setBounds (1 + pi, 1 + pi, juce::jmax (pw - 2 * pi, 0), juce::jmax (R - 2 * pi, 0));
    const int rest = juce::jmax (W - pw - 2, 0);
    // The direction button is aligned right and capped by the space beside the power button; the
    // title gets what remains between them.
    const int dw = juce::jmin (rest, part (R, 2.1f));
    directionButton.setBounds (1 + W - dw, 1, dw, R);
    titleLabel.setBounds (1 + pw + 2, 1, juce::jmax (rest - dw, 0), R);

    int y = 1 + R + 2 * G;
    const int ph = juce::jmax (juce::jmin (juce::jmax (H - (y - 1), 0), R) - 1, 0);
    const int lw = juce::jmin (W, part (W, 0.48f));
    phaseLabel.setBounds (1, y, lw, ph);
    phaseBox.setBounds (1 + lw + 2, y, juce::jmax (W - lw - 2, 0), ph);
    y += ph + G;

    // B is the height left under the phase row. The speed and width blocks use its lower 95 %, so
    // y first skips the spare part and A becomes their common height.
    const int B = juce::jmax (H + 1 - y, 0);
    y += B - juce::jmin (B, part (B, 0.95f));
    const int A = juce::jmin (B, part (B, 0.95f));

    // The speed block takes 46.5 % of A from the top and the width block the same from the bottom,
    // leaving about 7 % between them. L, 45 % of the block, is the caption row; the knob goes
    // below it.
    const int S = juce::jmin (A, part (A, 0.465f));
    const int L = juce::jmin (S, part (S, 0.45f));
    const int Y = juce::jmin (W, part (W, 0.65f));
    speedLabel.setBounds (1, y, W - Y, L);
    // The two buttons fill the right-hand Yi pixels of the caption row: sync takes the part left
    // of C, the clock type takes C less a 12 % gap at its left.
    const int Yi = Y - part (Y, 0.1f);
    const int C = juce::jmin (Yi, part (Yi, 0.71f));
    const int i = part (L, 0.15f);
    const int bh = juce::jmax (L - 2 * i, 0);
    syncButton.setBounds (1 + W - Yi, y + i, Yi - C, bh);
    clockTypeButton.setBounds (1 + W - C + part (C, 0.12f), y + i, C - part (C, 0.12f), bh);
    const int kg = juce::jmin (S - L, part (L, 0.2f));
    const juce::Rectangle<int> speedArea (1, y + L + kg, W, juce::jmax (S - L - kg, 0));
    freeSpeedKnob.setBounds (speedArea);
    syncedSpeedKnob.setBounds (speedArea);

    const int wb = juce::jmin (S, A - S);
    const int wy = y + A - wb;
    const int wl = juce::jmin (wb, part (wb, 0.45f));
    widthLabel.setBounds (1, wy, juce::jmin (W, part (W, 0.5f)), wl);
    const int wg = juce::jmin (wb - wl, part (wl, 0.2f));
    widthKnob.setBounds (1, wy + wl + wg, W, juce::jmax (wb - wl - wg, 0));
}
