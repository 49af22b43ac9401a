/*
 * Draws small sliders through the number box look-and-feels and checks the resulting pixels. A
 * helper gives each slider distinct colours, so that bar, box, frame and text can be told apart by
 * colour alone; a test then changes the property it is about and takes a snapshot. Images are
 * compared with each other, with a hand-drawn expectation or at single pixels on either side of a
 * computed edge. The text colour starts transparent, and the tests that need visible text set it
 * and use the embedded fonts fixture.
 */
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoHover.h"

#include "SliderLafTestSupport.h"

using namespace qoslidertest;

namespace
{
const juce::Colour fill (0xff303030), bar (0xff0000ff);

// Returns the same slider so that a test can chain the setting it wants to override.
juce::Slider& box (juce::Slider& slider, double value, int w = 60, int h = 20)
{
    slider.setSize (w, h);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setRange (0.0, 1.0);
    // The value must come after the range, because a slider limits it to the range in force at
    // that moment.
    slider.setValue (value, juce::dontSendNotification);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, fill);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff909090));
    // Transparent text keeps digits from covering the pixels that the bar tests probe.
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::thumbColourId, bar);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff707070));
    return slider;
}

bool hasBar (const juce::Image& image)
{
    return ! boundsOf (image, bar, 0).isEmpty();
}
} // namespace

TEST_F (WithEmbeddedFonts, NumboxAndNumboxNoBgDrawPixelForPixelAlike)
{
    QoCLAF_Numbox numbox;
    QoCLAF_NumboxNoBg noBg;

    // The states mix the settings: outline is on for 1 and 3, biflag runs 0, 0, 1, 1, 2, state 3
    // is disabled and state 4 is hovered. State 3 thus draws value 0.6 disabled, with outline 1
    // and biflag 1.
    for (int state = 0; state < 5; ++state)
    {
        juce::Slider slider;
        box (slider, 0.3 + 0.1 * state).setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd0d0d0));
        slider.getProperties().set ("outline", state % 2);
        slider.getProperties().set ("biflag", state / 2);
        slider.setEnabled (state != 3);
        // Declared after the slider, so the hover ends before the slider is destroyed, yet it
        // lasts through both snapshots.
        std::unique_ptr<QoHover::ScopedHover> hover (state == 4 ? new QoHover::ScopedHover (slider) : nullptr);

        EXPECT_TRUE (sameImage (snapshot (slider, numbox), snapshot (slider, noBg))) << state;
    }
}

// A 60 x 20 box: bar inset 1.33, bar area from x 1.83, 56.34 wide, centre line 30.
TEST (Numboxes, ValueBarRunsFromTheLeftOrTheCentreAndAnEmptyRangeDrawsNone)
{
    QoCLAF_Numbox numbox;
    QoCLAF_NumboxNoBg2 plain;

    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &numbox, (juce::LookAndFeel*) &plain })
    {
        struct Row { double value; int biflag; int barAt, clearAt; };
        // Value 0.3 ends the bar at 1.83 + 0.3 x 56.34 = 18.7, so x 10 is covered and x 20 is not.
        // With biflag 1 the bar starts at the centre line: 0.75 runs from 30 to 44.1 and 0.25 from
        // 15.9 to 30.
        for (auto row : { Row { 0.3, 0, 10, 20 }, Row { 0.75, 1, 35, 25 }, Row { 0.25, 1, 25, 35 } })
        {
            juce::Slider slider;
            box (slider, row.value).getProperties().set ("biflag", row.biflag);
            const auto image = snapshot (slider, *laf);
            EXPECT_PIXEL (image, row.barAt, 10, bar);
            EXPECT_FALSE (near (image.getPixelAt (row.clearAt, 10), bar, 40));
        }

        juce::Slider centred;
        // With biflag 1 the middle value puts both ends of the bar on the centre line, so it has
        // no width.
        box (centred, 0.5).getProperties().set ("biflag", 1);
        EXPECT_FALSE (hasBar (snapshot (centred, *laf)));

        for (int biflag : { 0, 1 })
        {
            juce::Slider empty;
            // Both modes are checked because an empty range taken as position 0 would give no bar
            // from the left but a full left half from the centre.
            box (empty, 0.0).setRange (5.0, 5.0);
            empty.getProperties().set ("biflag", biflag);
            EXPECT_FALSE (hasBar (snapshot (empty, *laf))) << biflag;
        }
    }
}

TEST (Numboxes, DisabledBarSliderIsTheBoxAtAlpha0x66WithoutFrame)
{
    QoCLAF_BarSlider laf;
    juce::Slider slider;
    box (slider, 0.6, 80, 14).setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff4e4e4e));
    slider.setColour (juce::Slider::trackColourId, juce::Colour (0xffe0e0e0));

    const auto enabled = snapshot (slider, laf);
    EXPECT_PIXEL (enabled, 20, 7, juce::Colour (0xffe0e0e0)); // bar to 0.6 x 79 = 47.9
    EXPECT_PIXEL (enabled, 60, 7, juce::Colour (0xff4e4e4e));

    slider.setEnabled (false);
    // The expected picture is the box colour at alpha 0x66, 102 of 255 or 0.4, inset by half a
    // pixel on each side. Comparing whole images means that a remaining trace of bar or frame
    // fails the test.
    const auto expected = qoguitest::render (80, 14, [] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0x664e4e4e));
        g.fillRect (juce::Rectangle<float> (0.5f, 0.5f, 79.0f, 13.0f));
    });
    EXPECT_TRUE (sameImage (snapshot (slider, laf), expected));
}

// A 40 x 20 box: the frame takes the full height 19.5 and is 32.5 wide, x 3.75 to 36.25.
TEST_F (WithEmbeddedFonts, SizeBoxFrameSpansItsFittedAreaAndADisabledBoxShowsItAlone)
{
    QoCLAF_SizeBox laf;
    juce::Slider slider;
    box (slider, 7.0, 40, 20).setRange (0.0, 15.0, 1.0);
    slider.textFromValueFunction = [] (double v) { return juce::String ((int) v + 1); };
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xffff0000));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff00ff00));
    slider.setEnabled (false);

    const auto frameOnly = snapshot (slider, laf);
    // The frame from 3.75 to 36.25 touches columns 3 to 36, which makes 34 columns. Its top-left
    // arm ends at 3.75 + 4.875 = 8.6, so x 5 is on it and x 10 is past it.
    EXPECT_EQ (qoguitest::inkBounds (frameOnly, 100), juce::Rectangle<int> (3, 0, 34, 20));
    EXPECT_PIXEL (frameOnly, 5, 0, juce::Colour (0xffff0000));  // top-left arm, 4.875 long
    EXPECT_CLEAR (frameOnly, 10, 0);
    EXPECT_CLEAR (frameOnly, 3, 8);                              // between the left arms
    EXPECT_EQ (countNear (frameOnly, juce::Colour (0xff00ff00)), 0);

    slider.setEnabled (true);
    const auto withText = snapshot (slider, laf);
    // Shows that the text colour is found once the box is enabled; without this, the zero count
    // above could pass for the wrong reason.
    EXPECT_GT (countNear (withText, juce::Colour (0xff00ff00)), 0);
}
