/*
 * Fills three sheets with plain sliders drawn by the editor's look-and-feel classes, one cell per
 * state. Each fill function pairs a setup function, which gives a slider its range and colours,
 * with a list of State rows; addStates makes a fresh ShownSlider per row, runs the setup, then the
 * row's own step, and hands the slider to the sheet with a caption. The rows are put together from
 * small function builders, and what a juce::Slider has no field for, such as modulation depths or
 * a step's shape, travels as named component properties. Setup has to come before the row's step,
 * because a slider limits a value to the range it has at that moment.
 */
#include "GalleryFamilies.h"

#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/laf/QoCLAF_LinearSliders.h"
#include "gui/laf/QoCLAF_ModKnob.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_RingKnobs.h"
#include "gui/laf/QoCLAF_StepSliders.h"
#include "gui/laf/QoHover.h"

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// A slider that draws with the shared instance of a look-and-feel; `hovered` shows it as under
// the mouse.
template <class Laf>
struct ShownSlider : juce::Slider
{
    explicit ShownSlider (bool hovered)
    {
        if (hovered)
            hover = std::make_unique<QoHover::ScopedHover> (*this);
        setLookAndFeel (&laf.get());
    }

    // The members are destroyed before the Slider base, and releasing laf may delete the
    // look-and-feel if this was its last user. Detaching here keeps the base from pointing to a
    // deleted object.
    ~ShownSlider() override { setLookAndFeel (nullptr); }

    // All sliders with the same Laf share one instance, made for the first of them and deleted
    // with the last.
    juce::SharedResourcePointer<Laf> laf;
    // Null unless the slider is shown hovered. It is held as a member so the hover lasts as long
    // as the slider, not just through the constructor.
    std::unique_ptr<QoHover::ScopedHover> hover;
};

// The knobs' states: one row per look, its setup applied to a fresh slider per state.
struct State
{
    const char* caption;
    // May be empty, in which case addStates leaves the slider as the setup made it.
    std::function<void (juce::Slider&)> set;
    // The two defaults let a row stop after its function. As the flags are positional, a disabled
    // row has to spell out hovered too: "true, false" is hovered and disabled, "false, false" is
    // only disabled.
    bool hovered = false;
    bool enabled = true;
};

// The order of the steps matters. The style comes first because setMinAndMaxValues needs a
// two-value style, and setup comes before state.set because values are limited to the current
// range: the band-pass value 1200 would be cut to 10 by a new slider's default range of 0 to 10.
template <class Laf>
void addStates (GallerySheet& sheet, const char* family, juce::Rectangle<int> size, juce::Slider::SliderStyle style,
                const std::function<void (juce::Slider&)>& setup, const std::vector<State>& states)
{
    for (const auto& state : states)
    {
        auto slider = std::make_unique<ShownSlider<Laf>> (state.hovered);
        slider->setSliderStyle (style);
        // Without a text box the whole component is left to the look-and-feel's own drawing.
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider->setSize (size.getWidth(), size.getHeight());
        setup (*slider);
        if (state.set)
            state.set (*slider);
        slider->setEnabled (state.enabled);
        // The caption joins family and state, as in "flat, plain". The slider is handed over
        // whole, and the next state starts from a new one, so no property leaks from one row into
        // another.
        sheet.addComponent (juce::String (family) + ", " + state.caption, std::move (slider));
    }
}

// Builds a step that stores one component property. The key is kept as a pointer and not copied,
// so it must outlive the step; the string literals used here do.
auto prop (const char* key, juce::var value)
{
    return [key, value] (juce::Slider& s) { s.getProperties().set (key, value); };
}

// Joins several steps into one and runs them in the order given, so a later step wins where two
// set the same thing. The steps are copied into the result, which can therefore outlive the list.
auto all (std::vector<std::function<void (juce::Slider&)>> steps)
{
    return [steps] (juce::Slider& s) { for (auto& step : steps) step (s); };
}

auto value (double v)
{
    // The value is limited and snapped when the step runs, not when it is built, so it follows the
    // range the setup has given the slider by then.
    return [v] (juce::Slider& s) { s.setValue (v, juce::dontSendNotification); };
}

// Every ring knob shows the same states.
std::vector<State> knobStates()
{
    // Values are fractions, as knobColours sets a range of 0 to 1. The "----" row renames the
    // slider, which works only because it runs after the setup has set the family's name; it sets
    // no value, so the knob stays at 0. The modulation colours are passed as hex text, and the
    // disabled row is hovered as well.
    return { { "plain", value (0.3) },
             { "hovered", value (0.7), true },
             { "centred", all ({ value (0.5), prop ("iscenter", 1) }) },
             { "mod one-sided", all ({ value (0.25), prop ("Mod1", 0.5), prop ("mod1trkcolor", "0xff40a0ff") }) },
             { "mod spread", all ({ value (0.5), prop ("Mod1", 0.6), prop ("polindex1", 1), prop ("mod1trkcolor", "0xffff8040"),
                                    prop ("Mod2", -0.3), prop ("mod2trkcolor", "0xff60e060") }) },
             { "named ----", all ({ [] (juce::Slider& s) { s.setName ("----"); }, prop ("iscenter", 1), prop ("Mod1", 0.5) }) },
             { "disabled", all ({ value (0.6), prop ("iscenter", 1), prop ("Mod1", 0.5) }), true, false } };
}

void knobColours (juce::Slider& s)
{
    // Angles run clockwise from the top, so this is a sweep of 1.5 pi, or 270 degrees, from lower
    // left to lower right. The middle value 0.5 falls at 2 pi, straight up, and 0.3 at 1.25 pi +
    // 0.45 pi = 1.7 pi.
    s.setRotaryParameters (1.25f * pi, 2.75f * pi, true);
    s.setRange (0.0, 1.0);
    s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff4e4e4e));
    s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffa1a1a1));
    s.setColour (juce::Slider::thumbColourId, juce::Colour (0xfffa8128));
    s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff707070));
}

} // namespace

void fillKnobLooks (GallerySheet& sheet)
{
    // Makes a setup function out of a name and a font size, on top of the common knob colours and
    // range.
    const auto named = [] (const char* name, float size) {
        return [name, size] (juce::Slider& s) { knobColours (s); s.setName (name); s.getProperties().set ("fontsize", size); };
    };

    addStates<QoCLAF_FlatKnob> (sheet, "flat", { 60, 60 }, juce::Slider::RotaryHorizontalVerticalDrag, named ("Drive", 0.99f), knobStates());
    // Same state as the centred row of knobStates, but with the name Pan instead of Drive, so the
    // two cells differ only by what the name changes.
    addStates<QoCLAF_FlatKnob> (sheet, "flat", { 60, 60 }, juce::Slider::RotaryHorizontalVerticalDrag, named ("Pan", 0.99f),
                                { { "Pan centred", all ({ value (0.5), prop ("iscenter", 1) }) } });
    addStates<QoCLAF_NormKnobNoBg> (sheet, "filter", { 60, 60 }, juce::Slider::RotaryHorizontalVerticalDrag, named ("Cutoff", 0.99f), knobStates());
    // A cell wider than it is high, to show how the look places its knob when the bounds aren't
    // square.
    addStates<QoCLAF_NormKnobNoBg> (sheet, "filter", { 80, 60 }, juce::Slider::RotaryHorizontalVerticalDrag, named ("Haas", 0.99f),
                                    { { "80x60 Haas centred", all ({ value (0.5), prop ("iscenter", 1) }) } });
    addStates<QoCLAF_MacroKnob> (sheet, "macro", { 60, 70 }, juce::Slider::RotaryHorizontalVerticalDrag, named ("1", 1.7f), knobStates());
    addStates<QoCLAF_MasterKnob> (sheet, "master", { 60, 70 }, juce::Slider::RotaryHorizontalVerticalDrag, named ("In", 1.55f), knobStates());
    addStates<QoCLAF_MasterKnob> (sheet, "master", { 80, 60 }, juce::Slider::RotaryHorizontalVerticalDrag, named ("D/W", 1.4f),
                                  { { "80x60 D/W centred", all ({ value (0.5), prop ("iscenter", 1) }) } });

    // knobColours runs first, because the lines after it replace its 0 to 1 range, and later its
    // text colour, with their own.
    auto band = [] (juce::Slider& s) {
        knobColours (s);
        s.setName ("BP1");
        s.setRange (100.0, 8000.0, 1.0);
        s.setTextValueSuffix (" Hz");
        s.getProperties().set ("fontsize", 1.2);
        s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    };
    // The range is linear, so 100 is its lower end and 4050, which is (100 + 8000) / 2, its exact
    // middle. The one-sided modulation therefore starts from an unturned knob and the spread one
    // from the centre.
    addStates<QoCLAF_BpKnob> (sheet, "band-pass", { 60, 80 }, juce::Slider::RotaryHorizontalVerticalDrag, band,
                              { { "plain", value (1200.0) },
                                { "hovered", value (3000.0), true },
                                { "mod one-sided", all ({ value (100.0), prop ("Mod1", 0.5) }) },
                                { "mod spread", all ({ value (4050.0), prop ("Mod1", 1.0), prop ("polindex1", 1), prop ("mod1trkcolor", "ff40a0ff") }) },
                                { "disabled", value (2000.0), true, false } });

    auto slot = [] (juce::Slider& s) {
        // A sweep of 1.9 pi, or 342 degrees, leaving a gap of 18 degrees at the bottom. With the
        // range of -1 to 1 below, 0 points straight up at 2 pi and +0.6, four fifths of the way,
        // lies at 1.05 pi + 1.52 pi = 2.57 pi.
        s.setRotaryParameters (1.05f * pi, 2.95f * pi, true);
        s.setRange (-1.0, 1.0);
        const juce::Colour source (0xff3a9ad9);
        s.setColour (juce::Slider::trackColourId, source);
        // The text is a lighter tint derived from the source colour, so changing that one colour
        // changes both.
        s.setColour (juce::Slider::textBoxTextColourId, source.brighter (0.35f));
        s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff2b2b2b));
        s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff8a8a8a));
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xffd0d0d0));
    };
    // A slot counts as empty here when the modsrc property is absent, not when its value is 0. The
    // same property holds the text that names the source, and polindex 1 marks the bipolar rows.
    addStates<QoCLAF_ModKnob> (sheet, "mod slot", { 30, 30 }, juce::Slider::RotaryHorizontalVerticalDrag, slot,
                               { { "no source", value (0.0) },
                                 { "no source, hovered", value (0.0), true },
                                 { "no source, disabled", value (0.0), false, false },
                                 { "LFO1 +0.6", all ({ value (0.6), prop ("modsrc", "LFO1") }) },
                                 { "E -0.4 hovered", all ({ value (-0.4), prop ("modsrc", "E") }), true },
                                 { "bipolar -0.5", all ({ value (-0.5), prop ("modsrc", "M2"), prop ("polindex", 1) }) },
                                 { "bipolar +0.8", all ({ value (0.8), prop ("modsrc", "M2"), prop ("polindex", 1) }) },
                                 { "flash", all ({ value (0.3), prop ("modsrc", "LFO1"), prop ("indicator", 1) }), true },
                                 { "source, disabled", all ({ value (0.3), prop ("modsrc", "LFO1") }), false, false } });
    // The same look at twice the size, for proportions that are hard to judge at 30 pixels.
    addStates<QoCLAF_ModKnob> (sheet, "mod slot 60", { 60, 60 }, juce::Slider::RotaryHorizontalVerticalDrag, slot,
                               { { "LFO1 +0.6", all ({ value (0.6), prop ("modsrc", "LFO1") }) },
                                 { "E -0.4", all ({ value (-0.4), prop ("modsrc", "E") }) },
                                 { "bipolar -0.5", all ({ value (-0.5), prop ("modsrc", "M2"), prop ("polindex", 1) }) } });
}

//==============================================================================
void fillNumberBoxLooks (GallerySheet& sheet)
{
    auto box = [] (juce::Slider& s) {
        s.setRange (0.0, 100.0, 0.1);
        s.setTextValueSuffix ("%");
        s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff303030));
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
        s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd0d0d0));
        // The alpha of 0x50, or 80 of 255, lets the box background show through at roughly two
        // thirds.
        s.setColour (juce::Slider::thumbColourId, juce::Colour (0x50a0a0a0));
        s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff5a5a5a));
    };
    // Rows 0 and 2 are picked by index below, so new rows belong at the end. The bipolar rows lie
    // above, below and at the middle of 0 to 100. The last row replaces the setup's range with one
    // of no length, where a plain (value - min) / (max - min) would divide by zero.
    const std::vector<State> boxStates { { "30%", value (30.0) },
                                         { "outline 1", all ({ value (100.0), prop ("outline", 1) }) },
                                         { "bipolar 75%", all ({ value (75.0), prop ("biflag", 1) }) },
                                         { "bipolar 25%", all ({ value (25.0), prop ("biflag", 1), prop ("outline", 1) }) },
                                         { "bipolar 50%", all ({ value (50.0), prop ("biflag", 1) }) },
                                         { "hovered", all ({ value (60.0), prop ("outline", 1) }), true },
                                         { "disabled", all ({ value (60.0), prop ("outline", 1) }), true, false },
                                         { "empty range", [] (juce::Slider& s) { s.setRange (5.0, 5.0); } } };

    // A rotary style makes juce::Slider paint through drawRotarySlider even though these boxes and
    // bars aren't round. A linear style would send the painting to drawLinearSlider instead.
    const auto style = juce::Slider::RotaryHorizontalVerticalDrag;
    addStates<QoCLAF_Numbox> (sheet, "numbox", { 60, 20 }, style, box, boxStates);
    addStates<QoCLAF_NumboxNoBg> (sheet, "numbox no bg", { 60, 20 }, style, box, { boxStates[0], boxStates[2] });
    addStates<QoCLAF_NumboxNoBg2> (sheet, "plain numbox", { 60, 20 }, style, box, boxStates);

    auto bar = [] (juce::Slider& s) {
        s.setRange (0.0, 1.0);
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff1f1f1f));
        s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff4e4e4e));
        s.setColour (juce::Slider::trackColourId, juce::Colour (0xffe0e0e0));
    };
    addStates<QoCLAF_BarSlider> (sheet, "bar", { 80, 14 }, style, bar,
                                 { { "0", value (0.0) }, { "0.4", value (0.4) }, { "1", value (1.0) }, { "0.4 hovered", value (0.4), true },
                                   { "disabled", value (0.4), false, false } });

    auto size = [] (juce::Slider& s) {
        s.setRange (0.0, 15.0, 1.0);
        // The slider counts from 0 and the text from 1, so value 7 reads "8" and the top value 15
        // reads "16".
        s.textFromValueFunction = [] (double v) { return juce::String ((int) v + 1); };
        s.getProperties().set ("fontsize", 0.9);
        s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd5d5d5));
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff909090));
        s.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xffa0a0a0));
    };
    addStates<QoCLAF_SizeBox> (sheet, "size box", { 40, 20 }, style, size,
                               { { "step 1", value (0.0) }, { "step 8", value (7.0) }, { "hovered", value (3.0), true },
                                 { "disabled", value (3.0), true, false } });
    // A square box with a two-digit text: value 11 reads "12".
    addStates<QoCLAF_SizeBox> (sheet, "size box", { 30, 30 }, style, size, { { "30x30", value (11.0) } });
}

//==============================================================================
void fillSliderLooks (GallerySheet& sheet)
{
    auto values = [] (double low, double high) {
        // Both ends are set in one call, as setting them one by one could have the first limited
        // by the other's old value. It needs a two-value slider style.
        return [low, high] (juce::Slider& s) { s.setMinAndMaxValues (low, high, juce::dontSendNotification); };
    };

    auto range = [] (juce::Slider& s) {
        s.setName ("Range");
        s.setRange (0.0, 15.0, 1.0);
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff1f1f1f));
        s.setColour (juce::Slider::thumbColourId, juce::Colour (0xfffa8128));
    };
    const auto twoValue = juce::Slider::TwoValueHorizontal;
    // The equal row puts both thumbs on 7, so the span between them has no length. The hovered row
    // covers the whole range from 0 to 15.
    addStates<QoCLAF_RangeSlider> (sheet, "range", { 140, 20 }, twoValue, range,
                                   { { "2..12", values (2, 12) }, { "hovered", values (0, 15), true }, { "equal", values (7, 7) },
                                     { "disabled", values (3, 9), false, false } });

    auto lines = [] (juce::Slider& s) {
        s.setRange (0.0, 1.0);
        s.setColour (juce::Slider::trackColourId, juce::Colour (0xff858585));
        s.setColour (juce::Slider::thumbColourId, juce::Colours::white);
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff505050));
    };
    addStates<QoCLAF_RangeSlider2> (sheet, "line range", { 140, 20 }, twoValue, lines,
                                    { { "0.2..0.8", values (0.2, 0.8) }, { "equal", values (0.5, 0.5) }, { "disabled", values (0.2, 0.8), false, false } });

    // No interval is given, so 0.3333 and 0.6666 stay as they are instead of snapping to a step.
    auto xover = [] (juce::Slider& s) { s.setRange (0.0, 1.0); s.setColour (juce::Slider::thumbColourId, juce::Colours::white); };
    addStates<QoCLAF_XoverSlider> (sheet, "crossover", { 140, 30 }, twoValue, xover,
                                   { { "1/3, 2/3", values (0.3333, 0.6666) }, { "equal", values (0.5, 0.5) }, { "disabled", values (0.3, 0.6), false, false } });

    auto step = [] (juce::Slider& s) {
        s.setRange (0.0, 1.0);
        s.setColour (juce::Slider::thumbColourId, juce::Colour (0xfffa8128));
    };
    // A bar style counts as linear, so these looks are painted through drawLinearSlider, unlike
    // the number boxes above.
    const auto bar = juce::Slider::LinearBarVertical;
    std::vector<State> steps;
    // Indexed by shape in the loop below, so the list needs at least numShapes entries, in the
    // order of the shape numbers. A new shape needs its name here or the loop reads past the end.
    const char* shapeNames[] = { "flat", "down", "down curve", "down curve 2", "up", "up curve", "up curve 2" };
    for (int shape = 0; shape < QoCLAF_MSlider::numShapes; ++shape)
        steps.push_back ({ shapeNames[shape], all ({ value (0.8), prop ("shape", shape), prop ("output", 0.6) }) });
    steps.push_back ({ "gate 0", all ({ value (0.7), prop ("gate", 0.0) }) });
    steps.push_back ({ "gate 0, tied 3", all ({ value (0.7), prop ("gate", 0.0), prop ("numconnect", 3) }) });
    // With the range of 0 to 1 the bipolar middle is 0.5: 0.9 lies 0.4 above it, 0.1 the same
    // distance below, and 0.5 has no height to either side.
    steps.push_back ({ "bipolar up", all ({ value (0.9), prop ("biflag", 1), prop ("shape", 1) }) });
    steps.push_back ({ "bipolar down", all ({ value (0.1), prop ("biflag", 1), prop ("shape", 1), prop ("output", 0.5) }) });
    steps.push_back ({ "bipolar 0.5", all ({ value (0.5), prop ("biflag", 1) }) });
    steps.push_back ({ "shape 9 (held)", all ({ value (0.8), prop ("shape", 9) }) });
    steps.push_back ({ "disabled", value (0.6), false, false });
    addStates<QoCLAF_MSlider> (sheet, "step", { 24, 70 }, bar, step, steps);

    auto transpose = [] (juce::Slider& s) {
        s.setRange (-12.0, 12.0, 1.0);
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff2a2a2a));
        // The cast selects the withAlpha overload that takes 0 to 255; the other takes a float
        // from 0 to 1. 0x14 is 20 of 255, a barely visible line.
        s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffd0d0d0).withAlpha ((juce::uint8) 0x14));
        s.setColour (juce::Slider::thumbColourId, juce::Colour (0xffdfdfdf));
    };
    // Runs after the setup and drops its interval of 1 before setting the value, as 2.5 would
    // otherwise snap to 3.
    auto fractional = [] (juce::Slider& s) { s.setRange (-12.0, 12.0, 0.0); s.setValue (2.5, juce::dontSendNotification); };
    addStates<QoCLAF_MSliderTp> (sheet, "transpose", { 30, 80 }, bar, transpose,
                                 { { "+7", value (7.0) }, { "-5", value (-5.0) }, { "0", value (0.0) }, { "+12", value (12.0) },
                                   { "-12", value (-12.0) }, { "+2.5", fractional }, { "disabled", value (7.0), false, false } });

    auto hori = [] (juce::Slider& s) {
        s.setRange (0.0, 1.0);
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff1f1f1f));
        s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
        s.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    };
    const auto linear = juce::Slider::LinearHorizontal;
    // Shared by both horizontal looks, so their cells can be compared state by state. The two ends
    // of the range show whether the thumb stays inside the bounds.
    const std::vector<State> horiStates { { "min", value (0.0) }, { "0.6", value (0.6) }, { "max, hovered", value (1.0), true },
                                          { "disabled", value (0.5), false, false } };
    addStates<QoCLAF_HoriSlider> (sheet, "hori", { 140, 25 }, linear, hori, horiStates);
    addStates<QoCLAF_HoriSlider2> (sheet, "hori 2", { 140, 25 }, linear, hori, horiStates);
    // The second look once more at a height of 17 instead of 25, plain and hovered.
    addStates<QoCLAF_HoriSlider2> (sheet, "hori 2", { 140, 17 }, linear, hori, { { "H 17", value (0.3) }, { "H 17 hovered", value (0.3), true } });
}
