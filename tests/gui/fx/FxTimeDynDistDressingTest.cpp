/*
 * Compares the look and drag settings of effect panel controls with one table of expected texts.
 * For each row the fixture fetches the unit's panel, building and sizing it on first use, and
 * read() turns the requested setting into a string, either over the whole panel or from one slider
 * found by name. Since everything is compared as text, the helpers have to write numbers and
 * colours in one fixed form. The rows just read, so their order does not matter and panels can be
 * shared between them.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_PlaybackPanelBase.h"
#include "gui/fx/FX_TapeStopPnl.h"
#include "gui/fx/FX_TrigEnvPnl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

#include <set>

// What the built panels of the time, pitch, utility, reverb, dynamics and distortion units carry:
// one table of (panel, control, what is read, expected), read back from the controls after the
// panel is built, bound and laid out in a rack.
namespace
{
using namespace qoguitest;

// The numbers handed to addModule() and findPanel(); they have to match the ids the rack knows its
// units by.
constexpr int lofi = 20, clipper = 21, odDist = 22, wavefolder = 23, pulseMod = 24, pitchShifter = 25, freqShifter = 26,
              comp = 27, gate = 28, envShaper = 29, limiter = 30, reverb = 31, modVerb = 32, tremVerb = 33, utility = 34,
              haas = 35, bassMono = 36, scope = 37, tapeStop = 38, reverse = 39, repeat = 40, trigEnv = 41, ringMod = 42;

// Tells read() what to fetch. The first two and the last look at the whole panel and ignore the
// row's control, the others need a slider of that name.
enum class Read
{
    /** "fontsize" of every number-box knob's value slider, the distinct values in order. */
    knobTextSizes,
    /** "fontsize" of every modulation pair's depth knobs, the distinct values in order. */
    pairTextSizes,
    /** Of the slider named by the row: */
    textSize,
    // Like the outline and the fill, given as the colour's hex text, or "unset" where the slider
    // has no colour of its own.
    thumb,
    outline,
    /** The box's fill, or "unset" where the look's own stays. */
    boxFill,
    /** Sensitivity, threshold, offset and whether a key swaps the mode. */
    velocity,
    /** Pixel columns outside the background boxes between the trigger button and its pair, on
        the button's middle line. */
    triggerSeparator,
};

struct Row
{
    int fxId;
    /** A slider's name; unused where the read covers the whole panel. */
    const char* control;
    // Decides how control is used and which form expected must have: sizes, a colour, four drag
    // settings or a count.
    Read read;
    const char* expected;
};

// Colours are written as Colour::toString() gives them, in lower-case hex with alpha first:
// "1af1ebdf" is alpha 1a over f1ebdf.
const char* const framedBox = "ff787878";
const char* const bandBox = "ff686868";
const char* const creamBar = "1af1ebdf";
const char* const greyBar = "1abfbfbf";
const char* const darkBox = "ff1f1f1f";
// In the order read() joins them: sensitivity, threshold, offset, and "swap" or "fixed".
const char* const makersDrag = "1 1 0.033 swap";
// What a juce::Slider reports when nobody has called setVelocityModeParameters() on it, so these
// rows state that the panel leaves the drag alone.
const char* const juceDrag = "1 1 0 swap";

// To add a check, add a row. Names are matched exactly, and a misspelt one shows up as "no slider"
// in the failure. A size row with two different sizes in the panel would need both in expected, in
// the order they are met.
const Row rows[] {
    { trigEnv, "", Read::knobTextSizes, "0.55" },         { trigEnv, "", Read::pairTextSizes, "0.72" },
    { trigEnv, "Shape", Read::textSize, "0.7" },          { trigEnv, "Lev", Read::textSize, "0.7" },
    { trigEnv, "Shape", Read::thumb, creamBar },          { trigEnv, "Lev", Read::outline, framedBox },
    { trigEnv, "Shape", Read::boxFill, darkBox },         { trigEnv, "Lev", Read::velocity, makersDrag },
    { trigEnv, "Attack", Read::velocity, makersDrag },    { trigEnv, "", Read::triggerSeparator, "1" },

    { repeat, "", Read::knobTextSizes, "0.55" },          { repeat, "", Read::pairTextSizes, "0.72" },
    { repeat, "Pan", Read::textSize, "1.5" },             { repeat, "Pan", Read::velocity, makersDrag },
    { repeat, "LP", Read::textSize, "0.7" },              { repeat, "HP", Read::thumb, creamBar },
    { repeat, "LP", Read::outline, framedBox },           { repeat, "HP", Read::velocity, makersDrag },
    { repeat, "", Read::triggerSeparator, "1" },          { reverse, "", Read::triggerSeparator, "1" },
    { reverse, "", Read::pairTextSizes, "0.72" },         { reverse, "", Read::knobTextSizes, "0.55" },
    { tapeStop, "", Read::knobTextSizes, "0.55" },        { tapeStop, "", Read::pairTextSizes, "0.72" },
    { tapeStop, "", Read::triggerSeparator, "1" },

    { pitchShifter, "", Read::knobTextSizes, "0.65" },    { pitchShifter, "Tune", Read::velocity, makersDrag },
    { freqShifter, "", Read::knobTextSizes, "0.65" },     { freqShifter, "", Read::pairTextSizes, "0.75" },
    { scope, "Zoom", Read::textSize, "0.6" },             { scope, "Zoom", Read::thumb, creamBar },
    { scope, "Zoom", Read::boxFill, darkBox },            { scope, "Zoom", Read::velocity, makersDrag },
    { utility, "", Read::knobTextSizes, "0.7" },          { haas, "", Read::knobTextSizes, "0.6" },
    { bassMono, "", Read::knobTextSizes, "0.7" },         { bassMono, "Freq", Read::velocity, makersDrag },

    { reverb, "", Read::knobTextSizes, "0.65" },          { reverb, "", Read::pairTextSizes, "0.75" },
    { reverb, "box", Read::textSize, "0.7" },             { reverb, "box", Read::thumb, greyBar },
    { reverb, "box", Read::outline, bandBox },            { reverb, "box", Read::boxFill, "unset" },
    { reverb, "box", Read::velocity, juceDrag },          { modVerb, "", Read::knobTextSizes, "0.65" },
    { modVerb, "", Read::pairTextSizes, "0.75" },         { modVerb, "box", Read::velocity, juceDrag },
    { tremVerb, "", Read::knobTextSizes, "0.65" },        { tremVerb, "", Read::pairTextSizes, "0.75" },
    { tremVerb, "box", Read::velocity, juceDrag },

    { comp, "", Read::knobTextSizes, "0.62" },            { comp, "Attack", Read::textSize, "0.67" },
    { comp, "Release", Read::thumb, creamBar },           { comp, "Attack", Read::outline, framedBox },
    { comp, "Attack", Read::boxFill, darkBox },           { comp, "Release", Read::velocity, makersDrag },
    { gate, "", Read::knobTextSizes, "0.6" },             { gate, "Release", Read::textSize, "0.67" },
    { gate, "Attack", Read::thumb, creamBar },            { gate, "Thresh", Read::velocity, makersDrag },
    { envShaper, "", Read::knobTextSizes, "0.7" },        { limiter, "", Read::knobTextSizes, "0.7" },
    { ringMod, "", Read::knobTextSizes, "0.7" },

    { lofi, "", Read::knobTextSizes, "0.55" },            { lofi, "HP", Read::textSize, "0.81" },
    { lofi, "LP", Read::thumb, creamBar },                { lofi, "HP", Read::outline, framedBox },
    { lofi, "LP", Read::velocity, makersDrag },           { clipper, "", Read::knobTextSizes, "0.61" },
    { clipper, "LP", Read::textSize, "0.81" },            { clipper, "HP", Read::thumb, creamBar },
    { clipper, "HP", Read::boxFill, darkBox },            { wavefolder, "", Read::knobTextSizes, "0.61" },
    { wavefolder, "LP", Read::outline, framedBox },

    { odDist, "", Read::knobTextSizes, "0.65" },          { odDist, "Low", Read::textSize, "0.72" },
    { odDist, "Mid", Read::thumb, greyBar },              { odDist, "High", Read::outline, bandBox },
    { odDist, "Low", Read::boxFill, "unset" },            { odDist, "Mid", Read::velocity, juceDrag },
    { odDist, "Drive", Read::velocity, makersDrag },      { pulseMod, "", Read::knobTextSizes, "0.65" },
    { pulseMod, "HP", Read::textSize, "0.72" },           { pulseMod, "LP", Read::thumb, greyBar },
    { pulseMod, "HP", Read::outline, bandBox },           { pulseMod, "LP", Read::boxFill, "unset" },
    { pulseMod, "HP", Read::velocity, juceDrag },         { pulseMod, "PW", Read::velocity, makersDrag },
};

/** A number as a short text: at most three decimals, no trailing zeros. */
juce::String shortNumber (double v)
{
    // Zeros go first and the point after them, in two steps: "0.550" becomes "0.55", "1.000"
    // becomes "1." and then "1", and "0.000" stops at "0." and becomes "0". Trimming both
    // characters in one step would eat into the whole number and turn "10.000" into "1".
    return juce::String (v, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}

template <typename Child>
void collect (juce::Component& parent, std::vector<Child*>& found)
{
    // Walks depth first, each child before its own children, so results come in the order of the
    // component tree. Matches inside another match are found too, and found is added to, not
    // cleared.
    for (auto* child : parent.getChildren())
    {
        if (auto* c = dynamic_cast<Child*> (child))
            found.push_back (c);
        collect (*child, found);
    }
}

juce::Slider* sliderNamed (juce::Component& panel, const juce::String& name)
{
    // Searches nested sliders as well, such as the value slider inside a knob. If several share
    // the name, the first in tree order wins; with none the result is null, which read() reports
    // as text.
    std::vector<juce::Slider*> sliders;
    collect (panel, sliders);
    for (auto* slider : sliders)
        if (slider->getName() == name)
            return slider;
    return nullptr;
}

/** The distinct "fontsize" values in the order met, joined by spaces ("0.55 0.65" where two differ). */
juce::String distinctSizes (const std::vector<juce::Component*>& components)
{
    juce::StringArray sizes;
    for (auto* c : components)
        sizes.addIfNotAlreadyThere (shortNumber ((double) c->getProperties()[QoLafProps::fontsize]));
    return sizes.joinIntoString (" ");
}

juce::String colourOf (juce::Slider& slider, int colourId)
{
    // isColourSpecified() looks at the slider itself, so a colour that would come from the look
    // and feel counts as "unset" instead of being reported as the slider's own.
    return slider.isColourSpecified (colourId) ? slider.findColour (colourId).toString() : juce::String ("unset");
}

juce::String triggerSeparator (FX_UnitPanelBase& panel)
{
    // A reference cast, so a row that asks this of a unit outside the time family ends in
    // std::bad_cast.
    auto& time = dynamic_cast<FX_TimeFxPanelBase&> (panel);
    juce::Component *button = nullptr, *pair = nullptr;
    if (auto* env = dynamic_cast<FX_TrigEnvPnl*> (&panel))
        button = &env->trigButton, pair = &env->trigModKnobs;
    else if (auto* play = dynamic_cast<FX_PlaybackPanelBase*> (&panel))
        button = &play->activateButton, pair = &play->activateModKnobs;
    else
    {
        auto& tape = dynamic_cast<FX_TapeStopPnl&> (panel);
        button = &tape.pauseButton, pair = &tape.pauseModKnobs;
    }

    const auto& boxes = time.backgroundShape.getPath();
    const float y = (float) button->getBounds().getCentreY();
    int outside = 0;
    // Button, pair and path are read in the panel's coordinates. Each column is tested at its
    // centre, x + 0.5, so a box edge on a whole pixel falls clearly to one side. Where the pair
    // begins at or before the button's right edge the loop does not run and the result is "0".
    for (int x = button->getRight(); x < pair->getX(); ++x)
        if (! boxes.contains ((float) x + 0.5f, y))
            ++outside;
    return juce::String (outside);
}

juce::String read (FX_UnitPanelBase& panel, const Row& row)
{
    // The whole-panel reads are answered before the lookup by name, because their rows carry an
    // empty control.
    if (row.read == Read::knobTextSizes)
    {
        std::vector<QoModulatableKnob*> knobs;
        collect (panel, knobs);
        std::vector<juce::Component*> values;
        // Knobs that are not number boxes are passed over, so their text size does not enter the
        // list.
        for (auto* knob : knobs)
            if (knob->isNumberBox)
                values.push_back (&knob->valueSlider);
        return distinctSizes (values);
    }
    if (row.read == Read::pairTextSizes)
    {
        std::vector<PairOfModKnobs*> pairs;
        collect (panel, pairs);
        std::vector<juce::Component*> depthKnobs;
        for (auto* pair : pairs)
            for (auto& slot : pair->slots)
                depthKnobs.push_back (&slot.depthKnob);
        return distinctSizes (depthKnobs);
    }
    if (row.read == Read::triggerSeparator)
        return triggerSeparator (panel);

    auto* slider = sliderNamed (panel, row.control);
    if (slider == nullptr)
        return "no slider";

    switch (row.read)
    {
        case Read::textSize: return shortNumber ((double) slider->getProperties()[QoLafProps::fontsize]);
        case Read::thumb: return colourOf (*slider, juce::Slider::thumbColourId);
        case Read::outline: return colourOf (*slider, juce::Slider::textBoxOutlineColourId);
        case Read::boxFill: return colourOf (*slider, juce::Slider::textBoxBackgroundColourId);
        case Read::velocity:
            return shortNumber (slider->getVelocitySensitivity()) + " " + juce::String (slider->getVelocityThreshold()) + " "
                   + shortNumber (slider->getVelocityOffset()) + (slider->getVelocityModeIsSwappable() ? " swap" : " fixed");
        // Already answered above. They are listed instead of a default so that a compiler can warn
        // when a new Read has no case here.
        case Read::knobTextSizes:
        case Read::pairTextSizes:
        case Read::triggerSeparator: break;
    }
    return {};
}

struct FxTimeDynDistDressing : ::testing::Test, FxRackFixture
{
    FxTimeDynDistDressing() : FxRackFixture (1100, 300) {}

    /** The unit's panel, put in once, at the rack's height and its own width. */
    FX_UnitPanelBase& panelOf (int fxId)
    {
        // The many rows of one unit share one panel, which is built at the first of them.
        if (auto* panel = content().findPanel (fxId))
            return *panel;
        content().addModule (fxId, 1);
        auto& panel = *content().findPanel (fxId);
        // The width is cut to whole pixels: a factor of 1.25 gives 211.25 and so 211. The bounds
        // have to be set before triggerSeparator() can count columns.
        panel.setBounds (0, 0, (int) (panel.getWidthFactor() * 169.0f), 159);
        return panel;
    }
};

//==============================================================================
TEST_F (FxTimeDynDistDressing, EveryControlCarriesItsPanelsOwnDressing)
{
    // EXPECT lets the loop go on after a mismatch, so one run lists every wrong row. The last
    // number in the message is the position in Read, counted from 0: 2 is textSize, 6 is velocity.
    for (const auto& row : rows)
        EXPECT_EQ (read (panelOf (row.fxId), row), juce::String (row.expected)) << row.fxId << ' ' << row.control << ' ' << (int) row.read;
}
} // namespace
