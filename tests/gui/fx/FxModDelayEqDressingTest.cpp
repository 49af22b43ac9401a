#include "FxRackTestSupport.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <gtest/gtest.h>

#include <cmath>

// The dressing of the controls of the EQ and filter, comb, vibrato, tremolo-pan, modulation-effect
// and delay panels, read back from the panels as a real rack builds them: colours, text sizes and
// drag settings of their number boxes, knobs, sync toggles and modulation slots.
namespace
{
// Named apart from the unit numbers and helpers of the other panel tests, which a unity build
// compiles in one file with this one.
namespace dressing
{
using namespace qoguitest;

constexpr int simpleDl = 1, grainDl = 2, resoDl = 3, modDl = 4, multiTapDl = 5, filterDl = 6, chorus = 7, triChorus = 8,
              vibrato = 9, flanger = 10, bbp = 11, phaser = 12, comb = 13, trePan = 14, biquad = 15, ladder = 16,
              threeBand = 17, vowel = 18, tilt = 19;

/** What a row reads of its control. */
enum class Read
{
    // A slider's.
    thumb,
    frame,
    fill,
    velocityOffset,
    textSize,
    upDownCursor,
    textEditable,
    // A caption's.
    captionSize,
    // A toggle's.
    outline,
    onColour,
    offColour,
    textOff,
    textOn,
    // The first slot of a modulation pair's.
    slotFont,
    slotBackground,
    slotOutline,
};

const char* nameOf (Read r)
{
    const char* names[] { "thumb",   "frame",     "fill",      "velocity offset", "text size", "up-down cursor",
                          "text editable", "caption size", "outline", "on colour", "off colour", "text off",
                          "text on", "slot font", "slot background", "slot outline" };
    return names[(int) r];
}

juce::String keyOf (const juce::Slider& s) { return s.getName(); }
juce::String keyOf (const juce::Label& l) { return l.getText(); }
juce::String keyOf (const juce::TextButton& b) { return b.getButtonText(); }
juce::String keyOf (const PairOfModKnobs&) { return "pair"; }

/** The n-th descendant of type C with key, in child order, depth first. */
template <typename C>
C* findNth (juce::Component& root, const juce::String& key, int& n)
{
    for (auto* child : root.getChildren())
    {
        if (auto* c = dynamic_cast<C*> (child); c != nullptr && keyOf (*c) == key && --n == 0)
            return c;
        if (auto* found = findNth<C> (*child, key, n))
            return found;
    }
    return nullptr;
}

/** "name" or "name#n" (the n-th of that name). */
template <typename C>
C* find (juce::Component& panel, const juce::String& control)
{
    int n = control.containsChar ('#') ? control.fromLastOccurrenceOf ("#", false, false).getIntValue() : 1;
    return findNth<C> (panel, control.upToLastOccurrenceOf ("#", false, false), n);
}

juce::var colourOf (const juce::Component& c, int id)
{
    return c.isColourSpecified (id) ? juce::var (c.findColour (id).toString()) : juce::var ("unset");
}

/** What control shows for reading, or "missing" when the panel has no such control. */
juce::var read (juce::Component& panel, const juce::String& control, Read reading)
{
    switch (reading)
    {
        case Read::captionSize:
            if (auto* label = find<juce::Label> (panel, control))
                return label->getProperties()[QoLafProps::fontsize];
            return "missing";
        case Read::outline:
        case Read::onColour:
        case Read::offColour:
        case Read::textOff:
        case Read::textOn:
        {
            auto* button = find<juce::TextButton> (panel, control);
            if (button == nullptr)
                return "missing";
            if (reading == Read::outline)
                return button->getProperties()[QoLafProps::outlinecolor];
            const int ids[] { juce::TextButton::buttonOnColourId, juce::TextButton::buttonColourId,
                              juce::TextButton::textColourOffId, juce::TextButton::textColourOnId };
            return colourOf (*button, ids[(int) reading - (int) Read::onColour]);
        }
        case Read::slotFont:
        case Read::slotBackground:
        case Read::slotOutline:
        {
            auto* pair = find<PairOfModKnobs> (panel, control);
            if (pair == nullptr)
                return "missing";
            auto& depth = pair->slots[0].depthKnob;
            if (reading == Read::slotFont)
                return depth.getProperties()[QoLafProps::fontsize];
            return colourOf (depth, reading == Read::slotBackground ? juce::Slider::backgroundColourId
                                                                    : juce::Slider::rotarySliderOutlineColourId);
        }
        case Read::thumb:
        case Read::frame:
        case Read::fill:
        case Read::velocityOffset:
        case Read::textSize:
        case Read::upDownCursor:
        case Read::textEditable:
            break;
    }

    auto* slider = find<juce::Slider> (panel, control);
    if (slider == nullptr)
        return "missing";
    switch (reading)
    {
        case Read::thumb: return colourOf (*slider, juce::Slider::thumbColourId);
        case Read::frame: return colourOf (*slider, juce::Slider::textBoxOutlineColourId);
        case Read::fill: return colourOf (*slider, juce::Slider::textBoxBackgroundColourId);
        case Read::velocityOffset: return slider->getVelocityOffset();
        case Read::textSize: return slider->getProperties()[QoLafProps::fontsize];
        case Read::upDownCursor: return slider->getMouseCursor() == juce::MouseCursor::UpDownResizeCursor;
        case Read::textEditable: return slider->isTextBoxEditable();
        case Read::captionSize:
        case Read::outline:
        case Read::onColour:
        case Read::offColour:
        case Read::textOff:
        case Read::textOn:
        case Read::slotFont:
        case Read::slotBackground:
        case Read::slotOutline:
            break;
    }
    return "missing";
}

bool same (const juce::var& a, const juce::var& b)
{
    if (a.isString() || b.isString())
        return a.toString() == b.toString();
    return std::abs ((double) a - (double) b) < 1.0e-6;
}

struct FxDressing : ::testing::Test, FxRackFixture
{
    FxDressing() : FxRackFixture (1100, 300) {}
};

TEST_F (FxDressing, ControlsCarryTheirPanelsOwnColoursTextSizesAndDrag)
{
    struct Row
    {
        int fxId;
        const char* control;
        Read reading;
        juce::var expected;
    };

    // Theme 35 brighter(0.5) at alpha 0x1A; theme 34 likewise; the sync toggles' theme 3
    // brighter(0.1), theme 5 darker(0.2) and theme 3 darker(0.2).
    const juce::var greyBar ("1abfbfbf"), creamBar ("1af1ebdf"), syncOn ("ffd4d4d4"), syncOff ("ff414141"), syncIconOff ("ffadadad");

    const Row rows[] {
        // The number boxes on the modulation effects' top rows: no velocity drag, a grey value bar,
        // a 0xFF686868 frame; the phaser's Stage box is not read-only and has a smaller caption.
        { phaser, "Stage", Read::thumb, greyBar },
        { phaser, "Stage", Read::frame, "ff686868" },
        { phaser, "Stage", Read::velocityOffset, 0.0 },
        { phaser, "Stage", Read::textEditable, true },
        { phaser, "Stage", Read::textSize, 0.85 },
        { phaser, "Stage", Read::captionSize, 0.85 },
        { flanger, "HP", Read::thumb, greyBar },
        { flanger, "HP", Read::frame, "ff686868" },
        { flanger, "HP", Read::velocityOffset, 0.0 },
        { flanger, "HP", Read::textEditable, false },
        { flanger, "HP", Read::captionSize, 0.9 },
        { bbp, "HP", Read::thumb, greyBar },
        { bbp, "HP", Read::velocityOffset, 0.0 },
        { triChorus, "LP", Read::thumb, greyBar },
        { triChorus, "LP", Read::frame, "ff686868" },
        { triChorus, "HP", Read::velocityOffset, 0.0 },
        { chorus, "HP", Read::thumb, greyBar },
        { chorus, "LP", Read::frame, "ff686868" },
        { chorus, "LP", Read::velocityOffset, 0.0 },

        // The vibrato's filter boxes: grey boxes in the look's own frame colour, no velocity drag.
        { vibrato, "HP", Read::thumb, greyBar },
        { vibrato, "LP", Read::frame, "unset" },
        { vibrato, "LP", Read::fill, "ff686868" },
        { vibrato, "HP", Read::velocityOffset, 0.0 },
        { vibrato, "HP", Read::textSize, (double) 0.72f },

        // The delays' ducking boxes drag without velocity.
        { simpleDl, "box#1", Read::velocityOffset, 0.0 },
        { modDl, "box#2", Read::velocityOffset, 0.0 },
        { simpleDl, "box#2", Read::thumb, greyBar },

        // The ladder's Smooth box: up-down cursor, no velocity drag.
        { ladder, "Smooth", Read::upDownCursor, true },
        { ladder, "Smooth", Read::velocityOffset, 0.0 },

        // Boxes whose panels keep the makers' dressing: cream bar, velocity drag.
        { threeBand, "Low Gain", Read::thumb, creamBar },
        { threeBand, "LP", Read::velocityOffset, 0.033 },
        { tilt, "HP", Read::frame, "ff787878" },
        { vowel, "Vowel#2", Read::velocityOffset, 0.033 },

        // Value-text sizes of the knobs, each panel's own.
        { biquad, "Cutoff", Read::textSize, 0.55 },
        { ladder, "Reso", Read::textSize, 0.55 },
        { tilt, "Center", Read::textSize, 0.55 },
        { vowel, "Vowel#1", Read::textSize, 0.65 },
        { vowel, "Mix", Read::textSize, 0.65 },
        { comb, "FB", Read::textSize, 0.65 },
        { vibrato, "Rate", Read::textSize, 0.65 },
        { trePan, "STime", Read::textSize, 0.65 },
        { phaser, "Rate", Read::textSize, 0.65 },
        { phaser, "STime", Read::textSize, 0.65 },
        { flanger, "Delay", Read::textSize, 0.65 },
        { bbp, "Gain", Read::textSize, 0.65 },
        { triChorus, "Left", Read::textSize, 0.65 },
        { chorus, "Mix", Read::textSize, 0.65 },
        { simpleDl, "Time", Read::textSize, 0.65 },
        { simpleDl, "STime", Read::textSize, 0.65 },
        { simpleDl, "LR Offset", Read::textSize, 0.65 },
        { multiTapDl, "Sprd", Read::textSize, 0.65 },
        { modDl, "Rate", Read::textSize, 0.65 },
        { resoDl, "Note", Read::textSize, 0.65 },
        { grainDl, "Pitch Rnd", Read::textSize, 0.65 },
        { filterDl, "OutGain", Read::textSize, 0.65 },
        { phaser, "Rate", Read::velocityOffset, 0.033 },
        { simpleDl, "Mix", Read::upDownCursor, true },

        // The sync toggles: the FX selector colours; the multi-tap's own frame and off colour.
        { phaser, "sync", Read::outline, "ff1f1f1f" },
        { phaser, "sync", Read::onColour, syncOn },
        { phaser, "sync", Read::offColour, syncOff },
        { phaser, "sync", Read::textOff, syncIconOff },
        { phaser, "sync", Read::textOn, "ff121212" },
        { bbp, "sync", Read::offColour, syncOff },
        { flanger, "sync", Read::textOn, "ff121212" },
        { simpleDl, "sync", Read::outline, "ff1f1f1f" },
        { simpleDl, "sync", Read::onColour, syncOn },
        { grainDl, "sync", Read::offColour, syncOff },
        { filterDl, "sync", Read::textOff, syncIconOff },
        { multiTapDl, "sync", Read::outline, "ff808080" },
        { multiTapDl, "sync", Read::onColour, syncOn },
        { multiTapDl, "sync", Read::offColour, "ff1f1f1f" },
        { multiTapDl, "sync", Read::textOff, syncIconOff },
        { multiTapDl, "sync", Read::textOn, "ff121212" },
        { trePan, "sync", Read::offColour, syncOff },

        // Modulation pairs: the vowel's morph pair recoloured only, the three-band EQ's untouched.
        { vowel, "pair", Read::slotFont, 0.75 },
        { vowel, "pair", Read::slotBackground, "ff1f1f1f" },
        { threeBand, "pair#1", Read::slotFont, 0.75 },
        { threeBand, "pair#6", Read::slotBackground, "ff4e4e4e" },
        { threeBand, "pair#3", Read::slotOutline, "ff393939" },
    };

    for (const auto& row : rows)
    {
        if (content().findPanel (row.fxId) == nullptr)
            content().addModule (row.fxId, 1);
        auto& panel = *content().findPanel (row.fxId);
        const auto value = read (panel, row.control, row.reading);
        EXPECT_TRUE (same (value, row.expected)) << "unit " << row.fxId << ", " << row.control << ", " << nameOf (row.reading)
                                                 << ": " << value.toString() << " instead of " << row.expected.toString();
    }
}
} // namespace dressing
} // namespace
