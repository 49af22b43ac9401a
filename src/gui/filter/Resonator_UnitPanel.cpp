/*
 * Presents one resonator unit: a numbered header with a power button above four value boxes.
 * setAttachment gives the panel its identity, since the unit index selects the parameter names,
 * the default pan and whether pitch is an absolute note or an offset from the root. It must
 * therefore run before loadStateFromVt, which builds its property names from the same index. The
 * power state, combined with the panel's own enablement, decides whether the boxes can be used.
 * The text functions at the top turn raw knob values into readable units.
 */
#include "gui/filter/Resonator_UnitPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/FilterValueTexts.h"

#include <cmath>

using FilterPanelStyle::part;

namespace
{
/** Per unit: the ID letters of pitch, fine, pan and gain, and its starting pan. */
struct UnitRow
{
    const char* letters;
    float pan;
};

// The position in each letter string is the box index, so the order must match boxNames and the
// box constants used below.
const std::array<UnitRow, Resonator_UnitPanel::numUnits> unitRows { {
    { "bcde", 0.5f },
    { "fghi", 0.25f },
    { "jklm", 0.75f },
    { "nopq", 0.0f },
    { "rstu", 1.0f },
} };

const std::array<const char*, Resonator_UnitPanel::numBoxes> boxNames { "Note", "Fine", "Pan", "Gain" };
const std::array<const char*, Resonator_UnitPanel::numBoxes> boxTips { "Sets the root pitch", "Sets the fine",
                                                                       "Controls the pan position", "Sets the gain level" };
const std::array<const char*, 12> noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

// Unit 1 with box 2 picks 'h' from "fghi" and gives "A6_h"; callers append a digit for the actual
// property. Neither index is checked here.
juce::String head (int unit, int box)
{
    return juce::String ("A6_") + juce::String::charToString ((juce::juce_wchar) unitRows[(size_t) unit].letters[box]);
}

// Fractions are cut off and negative values count as 0. Note 36 gives 36 % 12 = 0 and 36 / 12 - 1
// = 2, so "C2"; note 0 is "C-1".
juce::String noteText (double v)
{
    const auto n = juce::jmax (0, (int) v);
    return juce::String (noteNames[(size_t) (n % 12)]) + juce::String (n / 12 - 1);
}

// The stored value is offset by 24, so 31 reads as seven semitones up and 24 as zero without a
// sign. floor rounds downwards: 23.5 becomes -1, not 0.
juce::String semitoneText (double v)
{
    return juce::String (v > 24.0 ? "+" : "") + juce::String (std::floor (v - 24.0)) + "st";
}

// The range 0..1 maps to -50..+50 cents around 0.5, so 0.75 reads as 25 cents up. Only the plus
// sign is added by hand, as a negative number brings its own.
juce::String centText (double v)
{
    return juce::String (v > 0.5 ? "+" : "") + juce::String ((float) std::floor ((v - 0.5) * 100.0)) + " ct";
}

// Only exactly 0.5 reads as centre. The distance from it is scaled to 0..100 per side: 0.25 gives
// |50 - 100| = 50 on the left, and 1.0 gives 100 on the right.
juce::String panText (double v)
{
    if (v == 0.5)
        return "C";
    return juce::String (v > 0.5 ? "R: " : "L: ") + juce::String (std::floor (std::abs (200.0 * v - 100.0)));
}

const juce::NormalisableRange<double> unitRange (0.0, 1.0);
} // namespace

// An index out of range is held to the nearest unit, so 9 yields the last unit's pan of 1.0.
float Resonator_UnitPanel::defaultPan (int index)
{
    return unitRows[(size_t) juce::jlimit (0, numUnits - 1, index)].pan;
}

Resonator_UnitPanel::Resonator_UnitPanel()
{
    const auto unitColour = theme->colour[7];
    FilterPanelStyle::setUpCaption (*this, unitNumberLabel, *labelLaf, "1", juce::Colour (0xff999999), (double) 0.95f,
                                    "Medium");
    unitNumberLabel.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("ON");
    powerButton.setLookAndFeel (&buttonLaf.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Resonator unit on/off");
    powerButton.getProperties().set ("fontsize", (double) 0.85f);
    powerButton.getProperties().set ("outlinecolor", FilterPanelStyle::colourText (unitColour.brighter (0.2f)));
    powerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd));
    powerButton.setColour (juce::TextButton::buttonColourId, unitColour.brighter (0.15f));
    powerButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    powerButton.setColour (juce::TextButton::textColourOnId, unitColour);
    // The button has already toggled when this runs, so both calls read the new state.
    powerButton.onClick = [this] {
        powerButtonClicked();
        showPowerText();
    };

    for (int b = 0; b < numBoxes; ++b)
    {
        auto& box = boxes[(size_t) b];
        addAndMakeVisible (box);
        box.nameLabel.setText (boxNames[(size_t) b], juce::dontSendNotification);
        box.valueKnob.setTooltip (boxTips[(size_t) b]);
    }
}

Resonator_UnitPanel::~Resonator_UnitPanel()
{
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    unitNumberLabel.setLookAndFeel (nullptr);
}

void Resonator_UnitPanel::showPowerText()
{
    const juce::String text (powerButton.getToggleState() ? "ON" : "OFF");
    if (powerButton.getButtonText() != text)
        powerButton.setButtonText (text);
}

void Resonator_UnitPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree,
                                         QoParamAttacher& attacher, int index)
{
    // Held to a valid unit before anything else, because the parameter names and table lookups
    // below all use it.
    unitIndex = juce::jlimit (0, numUnits - 1, index);
    unitNumberLabel.setText (juce::String (unitIndex + 1), juce::dontSendNotification);
    powerAttachment.reset();
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        apvts, "A6_a" + juce::String (unitIndex), powerButton);
    // The constructor set the text to "ON". If the parameter is off, the button's state does not
    // change on attaching and onClick may not run, so the text is brought into line here.
    showPowerText();

    auto& pitchBox = boxes[pitch];
    // The first unit holds the root as a note number; the others store an offset from it, hence
    // the different caption, tooltip and text function.
    const auto root = unitIndex == 0;
    pitchBox.nameLabel.setText (root ? "Note" : "Pitch", juce::dontSendNotification);
    pitchBox.valueKnob.setTooltip (root ? "Sets the root pitch" : "Adjusts the pitch relative to the root pitch");
    pitchBox.attachToParameter (apvts, tree, attacher, head (unitIndex, pitch));
    // Set after attaching, because the slider attachment installs its own text function, which
    // would otherwise replace this one.
    pitchBox.valueKnob.textFromValueFunction = root ? noteText : semitoneText;
    if (! root)
        pitchBox.valueKnob.getProperties().set ("biflag", 1.0);

    boxes[fine].prepareParams (tree, attacher, head (unitIndex, fine), 0.5f, unitRange);
    boxes[fine].valueKnob.textFromValueFunction = centText;
    boxes[pan].prepareParams (tree, attacher, head (unitIndex, pan), defaultPan (unitIndex), unitRange);
    auto& panKnob = boxes[pan].valueKnob;
    panKnob.snapEnabled = true;
    panKnob.snapCentre = 0.5;
    panKnob.snapLow = 0.47;
    panKnob.snapHigh = 0.53;
    panKnob.textFromValueFunction = panText;
    boxes[gain].prepareParams (tree, attacher, head (unitIndex, gain), 0.5f, unitRange);
    boxes[gain].valueKnob.textFromValueFunction = FilterValueTexts::signedTwelveDecibels;
    for (auto b : { fine, pan, gain })
        boxes[(size_t) b].valueKnob.getProperties().set ("biflag", 1.0);
    // The text functions were assigned after the knobs had received their values, so the displayed
    // texts are refreshed once all are in place.
    for (auto& box : boxes)
        box.valueKnob.updateText();

    powerButtonClicked();
}

void Resonator_UnitPanel::checkModListenerState()
{
    for (auto& box : boxes)
        for (auto& slot : box.modKnobs.slots)
            slot.setListenerIfNotYet();
}

void Resonator_UnitPanel::powerButtonClicked()
{
    // A disabled panel keeps its boxes disabled even when the unit is on. The power button itself
    // is left alone, so a unit that is off can be switched on again.
    const auto on = powerButton.getToggleState() && isEnabled();
    for (auto& box : boxes)
        box.setEnabled (on);
}

void Resonator_UnitPanel::loadStateFromVt (const juce::ValueTree& tree)
{
    using FilterStateRecall::read;
    FilterStateRecall::setToggle (powerButton, read (tree, "A6_a" + juce::String (unitIndex), 1.0f));
    // These stand in for missing properties: 36 is the note C2 for the root, 24 is an offset of
    // zero semitones for the others, and 0.5 is the middle of fine and gain. The unit with index 1
    // falls back to a pan of 0.25.
    const std::array<float, numBoxes> fallbacks { unitIndex == 0 ? 36.0f : 24.0f, 0.5f, defaultPan (unitIndex), 0.5f };
    // recall also clears the modulation assignments of each box, so loading a state removes
    // whatever was assigned before.
    for (int b = 0; b < numBoxes; ++b)
        boxes[(size_t) b].recall (read (tree, head (unitIndex, b) + "0", fallbacks[(size_t) b]));
}

void Resonator_UnitPanel::resized()
{
    const int p = juce::jmax (1, part (getHeight(), 0.009f));
    auto area = getLocalBounds().reduced (1, p);
    area.removeFromTop ((int) (area.getHeight() * 0.018));
    auto header = area.removeFromTop (part (area.getHeight(), 0.09f));
    const int hh = header.getHeight();

    // The button side takes its share of the header first; a fifth of what is left becomes a gap,
    // and the number label gets the rest.
    auto right = header.removeFromRight (part (header.getWidth(), 0.85f));
    header.removeFromRight (part (header.getWidth(), 0.2f));
    unitNumberLabel.setBounds (header);
    right.removeFromLeft (part (unitNumberLabel.getWidth(), 0.5f));
    right.removeFromRight (part (right.getWidth(), 0.1f));
    const int e = part (hh, 0.05f);
    // The inset is taken off both sides, and the size is held at zero or above for very small
    // headers.
    powerButton.setBounds (right.getX() + e, right.getY() + e, juce::jmax (right.getWidth() - 2 * e, 0),
                           juce::jmax (right.getHeight() - 2 * e, 0));

    area.removeFromTop (part (hh, 0.09f));
    const int B = area.getHeight();
    const int b = part (B, 0.21f), s = part (B, 0.038f);
    // Four boxes at 0.21 and three gaps at 0.038 use about 95 % of the height; half the remainder
    // goes above, which centres the stack. The literals 4 and 3 must change together with
    // numBoxes.
    const int y0 = area.getY() + (int) ((B - 4 * b - 3 * s) * 0.5);
    for (int k = 0; k < numBoxes; ++k)
        boxes[(size_t) k].setBounds (area.getX(), y0 + k * (b + s), area.getWidth(), b);
}
