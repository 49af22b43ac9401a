/*
 * Serves any of the three crossover bands from tables: the band index picks a row of bandRows,
 * whose letters form the IDs used for both binding and recall. The tables are indexed by the Knob
 * and Switch enums and must keep their order. The constructor builds the controls without knowing
 * the band, so setAttachment has to come before loadStateFromVt; until then band is 0 and the LOW
 * IDs would be read.
 */
#include "gui/filter/XoverBandUnitPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/FilterValueTexts.h"

using FilterPanelStyle::part;

namespace
{
const std::array<FilterPanelStyle::KnobRow, XoverBandUnitPanel::numKnobs> knobRows { {
    { "Drive", 1.4, "Sets the drive amount" },
    { "Pan", 1.4, "Controls the pan position" },
    { "Level", 1.4, "Controls the output level" },
    { "Haas", 1.4, "Puts a small delay to left/right signal" },
    { "Mix", 1.4, "Adjusts the mix balance" },
} };

struct SwitchRow
{
    const char* caption;
    const char* tooltip;
};

const std::array<SwitchRow, XoverBandUnitPanel::numSwitches> switchRows { {
    { "M", "Mute" },
    { "S", "Solo" },
    { "B", "Bypass" },
} };

/** Per band: its name, the ID letters of Drive, Pan, Level, Haas and Mix, and its switch letter. */
struct BandRow
{
    const char* name;
    const char* knobLetters;
    char switchLetter;
};

// Each knobLetters string needs one letter per knob, as knobHead indexes it unchecked. The letters
// p and q are taken by the two crossover points, so the switches start at r.
const std::array<BandRow, 3> bandRows { {
    { "LOW", "abcde", 'r' },
    { "MID", "fghij", 's' },
    { "HIGH", "klmno", 't' },
} };

// Band 1 with knob 2 (level) picks 'h' and gives "A4_h"; the recall appends "0" to reach the
// knob's value.
juce::String knobHead (int band, int knob)
{
    return juce::String ("A4_") + juce::String::charToString ((juce::juce_wchar) bandRows[(size_t) band].knobLetters[knob]);
}

// Band 2 with switch 1 (solo) gives "A4_t1": here the digit is the switch's enum value.
juce::String switchId (int band, int s)
{
    return juce::String ("A4_") + juce::String::charToString ((juce::juce_wchar) bandRows[(size_t) band].switchLetter)
           + juce::String (s);
}
} // namespace

XoverBandUnitPanel::XoverBandUnitPanel()
{
    const auto& c = theme->colour;
    // "LOW" stands in until setAttachment writes the name of the actual band.
    FilterPanelStyle::setUpCaption (*this, label, *labelLaf, "LOW", c[3], (double) 0.72f, "Medium");

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        FilterPanelStyle::setUpKnob (*this, knobs[k], *theme, *knobLaf, knobRows[k]);
        knobs[k].slotSizeFactor = 0.26f;
        // Called by hand so that the knob lays itself out with the new slotSizeFactor.
        knobs[k].resized();
    }
    for (auto k : { pan, level, haas })
        knobs[(size_t) k].setCenter (0.0, 0.01);

    for (size_t s = 0; s < switches.size(); ++s)
    {
        auto& b = switches[s];
        addAndMakeVisible (b);
        b.setLookAndFeel (&switchLaf.get());
        b.setClickingTogglesState (true);
        b.getProperties().set ("fontsize", (double) 0.85f);
        b.getProperties().set ("cornerfactor", 2.0);
        b.getProperties().set ("outlinecolor", FilterPanelStyle::colourText (c[7]));
        b.setColour (juce::TextButton::buttonOnColourId, c[3].brighter (0.1f));
        b.setColour (juce::TextButton::buttonColourId, c[5].darker (0.2f));
        b.setColour (juce::TextButton::textColourOffId, c[3].darker (0.2f));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        b.setButtonText (switchRows[s].caption);
        b.setTooltip (switchRows[s].tooltip);
    }
}

XoverBandUnitPanel::~XoverBandUnitPanel()
{
    for (auto& b : switches)
        b.setLookAndFeel (nullptr);
    for (auto& k : knobs)
        k.valueSlider.setLookAndFeel (nullptr);
    label.setLookAndFeel (nullptr);
}

void XoverBandUnitPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree state,
                                        QoParamAttacher& attacher, int bandIndex)
{
    // Stored first because the ID helpers below and the later recall depend on it. The limit keeps
    // the table access in range: an index of 5 binds band 2.
    band = juce::jlimit (0, 2, bandIndex);
    label.setText (bandRows[(size_t) band].name, juce::dontSendNotification);
    for (int k = 0; k < numKnobs; ++k)
    {
        auto& knob = knobs[(size_t) k];
        knob.setAttachments (apvts, state, attacher, knobHead (band, k));
        // Assigning the function does not redraw the text, hence the updateText that follows.
        knob.valueSlider.textFromValueFunction = [] (double v) { return FilterValueTexts::wholePercent (v, false); };
        knob.valueSlider.updateText();
    }
    for (int s = 0; s < numSwitches; ++s)
        attacher.attachToButton (state, switchId (band, s), false, switches[(size_t) s], true);
}

// Uses the band chosen in setAttachment, so with band 1 the level knob reads "A4_h0" and its Solo
// switch "A4_s1".
void XoverBandUnitPanel::loadStateFromVt (const juce::ValueTree& tree)
{
    using namespace FilterStateRecall;
    for (int k = 0; k < numKnobs; ++k)
        knobs[(size_t) k].initKnobUnit (read (tree, knobHead (band, k) + "0", 0.0f));
    for (int s = 0; s < numSwitches; ++s)
        setToggle (switches[(size_t) s], read (tree, switchId (band, s), 0.0f));
}

void XoverBandUnitPanel::checkModListenerState()
{
    for (auto& k : knobs)
        FilterPanelStyle::hookSlots (k);
}

void XoverBandUnitPanel::resized()
{
    const int m = juce::jmax (1, part (getWidth(), 0.03f));
    const auto area = getLocalBounds().reduced (m, 1);
    const int aw = area.getWidth(), ah = area.getHeight();

    // Each side column takes 29 % of the width and the centre the remaining 42 % or so, less an
    // inset of 6 % of itself on both sides. The right column is capped at what the left one
    // leaves, so the two cannot overlap in a narrow panel.
    const int sideW = part (aw, 0.29f);
    const juce::Rectangle<int> left (area.getX(), area.getY(), sideW, ah);
    const juce::Rectangle<int> right (area.getRight() - juce::jmin (sideW, aw - sideW), area.getY(),
                                      juce::jmin (sideW, aw - sideW), ah);
    const int centreX = left.getRight(), centreW0 = right.getX() - centreX;
    const int ci = part (centreW0, 0.06f);
    const juce::Rectangle<int> centre (centreX + ci, area.getY(), juce::jmax (centreW0 - 2 * ci, 0), ah);

    // The column is passed by value, so cutting pieces off it leaves the caller's rectangle
    // intact. Two knobs of 46.5 % each, one from the top and one from the bottom, leave about 7 %
    // between them.
    const auto layOutColumn = [ah] (juce::Rectangle<int> column, QoModulatableKnob& top, QoModulatableKnob& bottom) {
        column.removeFromTop (part (ah, 0.02f));
        const int kh = part (column.getHeight(), 0.465f);
        top.setBounds (column.removeFromTop (kh));
        bottom.setBounds (column.removeFromBottom (juce::jmin (kh, column.getHeight())));
    };
    layOutColumn (left, knobs[pan], knobs[haas]);
    layOutColumn (right, knobs[level], knobs[mix]);

    const int cw = centre.getWidth();
    auto rest = centre;
    // The name and the switch row are both lh high. The row is cut from the bottom before Drive is
    // placed, so Drive gets whatever height is left and shrinks first.
    const int lh = part (ah, 0.15f);
    const int li = part (cw, 0.1f);
    label.setBounds (rest.removeFromTop (lh).reduced (li, 0));
    const int ri = part (rest.getHeight(), 0.1f);
    rest = rest.reduced (0, ri);
    auto row = rest.removeFromBottom (juce::jmin (lh, rest.getHeight()));
    knobs[drive].setBounds (rest.reduced (li, part (rest.getHeight(), 0.05f)));

    row = row.reduced (part (cw, 0.08f), 0);
    row.removeFromTop (part (row.getHeight(), 0.15f));
    // Three switches of 30 % leave about 10 % for two gaps: in a row 100 wide, 30 each with 5
    // between. Solo is centred on the centre column, which has the same middle as the evenly inset
    // row.
    const int sw = part (row.getWidth(), 0.3f);
    switches[mute].setBounds (row.getX(), row.getY(), sw, row.getHeight());
    switches[solo].setBounds (centre.getCentreX() - sw / 2, row.getY(), sw, row.getHeight());
    switches[bypass].setBounds (row.getRight() - sw, row.getY(), sw, row.getHeight());
}
