/*
 * Paints sliders through several look-and-feels into off-screen images and compares what comes out
 * with pixels, bounds and coverage worked out from the geometry. Small helpers put a slider into a
 * known size, range and set of colours, then a direct draw call passes the thumb positions in
 * pixels. Those positions are not derived from the slider's value, so each test has to supply both
 * where the drawing reads both. Hover is simulated by a scoped object and the disabled look by the
 * slider's own flag. The test that compares text runs in a fixture which installs the embedded
 * fonts first.
 */
#include "gui/laf/QoCLAF_LinearSliders.h"
#include "gui/laf/QoCLAF_StepSliders.h"
#include "gui/laf/QoHover.h"

#include "SliderLafTestSupport.h"

using namespace qoslidertest;

namespace
{
// Positions are pixels along the slider, handed straight to the look-and-feel. A range slider
// takes its two thumbs from minPos and maxPos, so those tests pass 0 for pos and name the
// two-value style themselves.
juce::Image linear (juce::LookAndFeel& laf, juce::Slider& slider, float pos, float minPos = 0.0f, float maxPos = 0.0f,
                    juce::Slider::SliderStyle style = juce::Slider::LinearBarVertical)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    return qoguitest::render (w, h, [&] (juce::Graphics& g) { laf.drawLinearSlider (g, 0, 0, w, h, pos, minPos, maxPos, style, slider); });
}
} // namespace

// 200 x 20 with the thumbs at 10 and 190: thumb radius 10, bar (0, 0, 200, 20), grips
// (6.6, 6.6, 6.8, 6.8) and (186.6, ...), edge lines (19, 0, 1, 20) and (180, 0, 1, 20).
TEST (RangeSliders, RangeSliderBarGripsAndEdgesSitAtTheThumbs)
{
    QoCLAF_RangeSlider laf;
    juce::Slider slider (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
    slider.setSize (200, 20);
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xfffa8128));
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff0000ff));
    const juce::Colour blue (0xff0000ff);

    // Captures by reference, so each call paints the slider as it stands at that moment: hovered,
    // disabled or resized.
    auto draw = [&] { return linear (laf, slider, 0.0f, 10.0f, 190.0f, juce::Slider::TwoValueHorizontal); };
    const auto image = draw();
    // The grips span 6.6 to 13.4 and 186.6 to 193.4, so columns 7, 12, 187 and 192 are wholly
    // covered and free of blended edges. Columns 19 and 180 are the edge lines.
    for (int x : { 7, 12, 187, 192, 19, 180 })
        EXPECT_PIXEL (image, x, 10, blue) << x;
    // Alpha 0x99 is 153 / 255 = 0.6, the strength of the bar at rest. Columns 18 and 20 flank the
    // edge line at 19 and so hold it to one pixel.
    EXPECT_PIXEL (image, 100, 10, juce::Colour (0x99fa8128));
    EXPECT_PIXEL (image, 18, 10, juce::Colour (0x99fa8128));
    EXPECT_PIXEL (image, 20, 10, juce::Colour (0x99fa8128));

    {
        // The block ends the hover before the disabled draws below.
        const QoHover::ScopedHover hover (slider);
        EXPECT_PIXEL (draw(), 100, 10, juce::Colour (0xfffa8128));
    }

    // Disabling takes away the bar between the thumbs but leaves the grips and edge lines in the
    // background colour.
    slider.setEnabled (false);
    const auto disabled = draw();
    EXPECT_CLEAR (disabled, 100, 10);
    EXPECT_PIXEL (disabled, 10, 10, blue);
    EXPECT_PIXEL (disabled, 180, 10, blue);

    // The slider is still disabled here, and at 20 pixels high that state drew blue grips, so the
    // empty picture comes from the height of 3 alone.
    slider.setSize (200, 3);
    EXPECT_TRUE (qoguitest::inkBounds (draw(), 1).isEmpty());
}

// 400 x 30 at 100 and 300: markers (94, 0, 12, 15) over triangles down to (100, 30) and (300, 30).
TEST (RangeSliders, CrossoverMarkersArePinsAtBothValues)
{
    QoCLAF_XoverSlider laf;
    juce::Slider slider (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
    slider.setSize (400, 30);
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::white);

    const auto image = linear (laf, slider, 0.0f, 100.0f, 300.0f, juce::Slider::TwoValueHorizontal);
    // A marker 12 wide centred on 100 covers columns 94 to 105. The first and last covered columns
    // are checked here and their outer neighbours, 93 and 106, below.
    for (int x : { 94, 105, 294, 305 })
        EXPECT_PIXEL (image, x, 5, juce::Colours::white) << x;
    for (int x : { 93, 106, 293, 306 })
        EXPECT_CLEAR (image, x, 5) << x;
    // The pin narrows from 6 either side at y 15 to a point at y 30, so at y 25.5 it has 6 x 4.5 /
    // 15 = 1.8 left. That spans 98.2 to 101.8, which holds pixel 99 and leaves 96 clear.
    EXPECT_PIXEL (image, 99, 25, juce::Colours::white);  // 1.8 either side of the tip line at y 25.5
    EXPECT_CLEAR (image, 96, 25);
    EXPECT_EQ (qoguitest::inkBounds (image, 1).getBottom(), 30);

    slider.setEnabled (false);
    EXPECT_TRUE (qoguitest::inkBounds (linear (laf, slider, 0.0f, 100.0f, 300.0f), 1).isEmpty());
}

//==============================================================================
namespace
{
const juce::Colour cell (0xff282828), thumb (0xff70e0a8);
// A bar is the thumb colour at alpha 230 / 255, about 0.9, over the opaque cell, so the expected
// pixel is the opaque blend of the two.
const auto ink = cell.overlaidWith (thumb.withAlpha ((juce::uint8) 0xe6));

// Returns the slider it was given, so a call can be nested in a draw or chained; the caller keeps
// ownership. Properties that are not listed stay unset, which leaves the look-and-feel on its
// defaults.
juce::Slider& step (juce::Slider& slider, double value, std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    slider.setSize (40, 100);
    slider.setRange (0.0, 1.0);
    slider.setValue (value, juce::dontSendNotification);
    slider.setColour (juce::Slider::thumbColourId, thumb);
    for (auto& [key, setting] : properties)
        slider.getProperties().set (key, setting);
    return slider;
}

// The last column in the row that is not the bare cell.
int barRight (const juce::Image& image, int y)
{
    // The scan runs from the right and leaves out the last column, so 38 is the largest answer for
    // a 40-pixel cell. A bare row gives -1.
    for (int x = image.getWidth() - 2; x >= 0; --x)
        if (! near (image.getPixelAt (x, y), cell, 1))
            return x;
    return -1;
}
} // namespace

// A 40 x 100 step drawn at position 20: bar from y 20 to the bottom, width argument 40.
TEST (StepSlider, BarWidthFollowsGateAndTiesAndTheFillShowsTheOutput)
{
    QoCLAF_MSlider laf;

    struct Row { double gate, connect; int right; };
    // Row 60 crosses the bar, which starts at y 20. With neither gate nor ties it ends at column
    // 20; half a gate takes it to 30, and a tie value of 3 takes it to 35.
    for (auto row : { Row { 0.0, 0.0, 20 }, Row { 0.0, 3.0, 35 }, Row { 0.5, 0.0, 30 } })
    {
        juce::Slider slider;
        step (slider, 0.8, { { "gate", row.gate }, { "numconnect", row.connect } });
        EXPECT_EQ (barRight (linear (laf, slider, 20.0f), 60), row.right) << row.gate << " " << row.connect;
    }

    juce::Slider half;
    // The bar is 80 high, from y 20 to 100, so an output of 0.5 fills the lower 40, from y 60
    // down.
    step (half, 0.8, { { "output", 0.5 } });
    const auto image = linear (laf, half, 20.0f);
    EXPECT_PIXEL (image, 10, 50, cell); // inside the outline, above the filled lower half
    EXPECT_PIXEL (image, 10, 70, ink);

    juce::Slider empty;
    // An output of 0 has to be set to get an empty bar: the disabled step below has no output
    // property and is still filled at the same pixel.
    step (empty, 0.8, { { "output", 0.0 } });
    EXPECT_PIXEL (linear (laf, empty, 20.0f), 10, 70, cell);

    juce::Slider disabled;
    step (disabled, 0.8, {}).setEnabled (false);
    // Disabling swaps the thumb colour for a dark one but blends it over the cell at the same
    // alpha.
    EXPECT_PIXEL (linear (laf, disabled, 20.0f), 10, 70, cell.overlaidWith (juce::Colour (32, 64, 48).withAlpha ((juce::uint8) 0xe6)));
}

TEST (StepSlider, BipolarBarsMirrorBelowTheCentreAndShapesOutOfRangeAreHeld)
{
    QoCLAF_MSlider laf;

    // Value 0.2: the falling shape hangs 30 pixels from the centre line, tall side on the left.
    juce::Slider down;
    step (down, 0.2, { { "biflag", 1 }, { "shape", 1 } });
    const auto hanging = linear (laf, down, 80.0f);
    // At column 1 the shape still reaches y 76, while at column 35 it has shrunk to a sliver under
    // the centre line, inked at 51 and bare at 77.
    EXPECT_PIXEL (hanging, 1, 76, ink);
    EXPECT_PIXEL (hanging, 35, 51, ink);
    EXPECT_PIXEL (hanging, 35, 77, cell);
    EXPECT_PIXEL (hanging, 20, 30, cell);

    // Value 0.8 at position 20: standing on the centre line from y 20.
    juce::Slider up;
    step (up, 0.8, { { "biflag", 1 } });
    const auto standing = linear (laf, up, 20.0f);
    EXPECT_PIXEL (standing, 20, 30, ink);
    EXPECT_PIXEL (standing, 20, 60, cell);

    // Value 0.5: a half-pixel line on the centre, nothing else.
    juce::Slider centre;
    step (centre, 0.5, { { "biflag", 1 } });
    const auto line = linear (laf, centre, 50.0f);
    EXPECT_PIXEL (line, 20, 30, cell);
    // A half-pixel line covers its row only in part, so the check asks for a difference from the
    // cell and not for an exact colour.
    EXPECT_FALSE (near (line.getPixelAt (20, 49), cell, 1));
    EXPECT_PIXEL (line, 20, 51, cell);

    auto shaped = [&] (int shape)
    {
        juce::Slider slider;
        step (slider, 0.8, { { "shape", shape } });
        return linear (laf, slider, 20.0f);
    };
    // Shape numbers are held to 0 to 6, so 9 draws as 6 and -2 as 0. The last check shows that the
    // two ends differ; without it, a drawing that ignored the shape would pass.
    EXPECT_TRUE (sameImage (shaped (9), shaped (6)));
    EXPECT_TRUE (sameImage (shaped (-2), shaped (0)));
    EXPECT_FALSE (sameImage (shaped (6), shaped (0)));
}

//==============================================================================
namespace
{
const juce::Colour cellFill (0xff2a2a2a);

juce::Slider& transpose (juce::Slider& slider, double value)
{
    slider.setSize (30, 100);
    // The range has to come before the value, because a slider clamps to the range in force: -5
    // against the default 0 to 10 would become 0.
    slider.setRange (-12.0, 12.0);
    slider.setValue (value, juce::dontSendNotification);
    slider.setColour (juce::Slider::backgroundColourId, cellFill);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff505050));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xff7a7a7a));
    return slider;
}
} // namespace

// A 30 x 100 step: inner height 98, half 49; the text goes in (1.5, 50, 27, 39.2) below the
// centre for a rising bar and in (1.5, 10.8, 27, 39.2) above it for a hanging one.
TEST_F (WithEmbeddedFonts, TransposeStepWritesSignedSemitonesInTheFreeHalf)
{
    QoCLAF_MSliderTp laf;

    // The area is where the text is laid out; the compared rectangle is the part of the picture
    // checked, cut so that the bar in the other half stays out of it.
    struct Row { double value; const char* text; juce::Rectangle<float> area; juce::Justification justification; juce::Rectangle<int> compared; };
    const Row rows[] = {
        { 7.0, "+7st", { 1.5f, 50.0f, 27.0f, 39.2f }, juce::Justification::centredBottom, { 2, 52, 26, 40 } },
        { 2.5, "+2.5st", { 1.5f, 50.0f, 27.0f, 39.2f }, juce::Justification::centredBottom, { 2, 52, 26, 40 } },
        { -5.0, "-5st", { 1.5f, 10.8f, 27.0f, 39.2f }, juce::Justification::centredTop, { 2, 2, 26, 47 } },
    };

    for (const auto& row : rows)
    {
        juce::Slider slider;
        // Every row passes the same position, 20, so the differences between the rows come from
        // the slider's value.
        const auto drawn = linear (laf, transpose (slider, row.value), 20.0f).getClippedImage (row.compared);
        const auto expected = qoguitest::render (30, 100, [&] (juce::Graphics& g)
        {
            g.fillAll (cellFill);
            QoCLAF_Base::drawText (g, row.text, "Regular", row.area, 0.7f, juce::Colour (0xffd0d0d0), row.justification);
        }).getClippedImage (row.compared);
        EXPECT_TRUE (sameImage (drawn, expected)) << row.text;
        // Two pictures without text would also be equal, so this makes sure that text was drawn.
        EXPECT_GT (countNear (drawn, juce::Colour (0xffd0d0d0)), 0) << row.text;
    }

    // Value 0: the cell and a 1-pixel centre line across it, no bar or text.
    juce::Slider zero, disabled;
    // A disabled step at 0 shows the bare cell, which serves as the base for the expected picture.
    // The centre line is then added by hand, from y 49.5 to 50.5.
    transpose (disabled, 0.0).setEnabled (false);
    auto expected = linear (laf, disabled, 20.0f);
    {
        // The block destroys the graphics context, and so finishes its drawing, before the image
        // is compared.
        juce::Graphics g (expected);
        g.setColour (juce::Colour (0xff7a7a7a));
        g.fillRect (juce::Rectangle<float> (0.5f, 49.5f, 29.0f, 1.0f));
    }
    EXPECT_TRUE (sameImage (linear (laf, transpose (zero, 0.0), 20.0f), expected));
}

//==============================================================================
namespace
{
juce::Slider& horizontal (juce::Slider& slider, int w, int h)
{
    slider.setSize (w, h);
    // Background and outline are transparent so that the thumb alone leaves ink; the coverage and
    // centre measurements add up the alpha of whatever was painted.
    slider.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    return slider;
}

// The alpha-weighted mean of the pixel centres, hence the 0.5: equal ink in columns 27 and 28
// gives 28.0. The image must hold some ink, as a blank one would divide zero by zero.
float inkCentreX (const juce::Image& image)
{
    float sum = 0.0f, weighted = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = (float) image.getPixelAt (x, y).getAlpha();
            sum += alpha;
            weighted += alpha * ((float) x + 0.5f);
        }
    return weighted / sum;
}
} // namespace

TEST (HorizontalSliders, UprightThumbIsTrunc06HHighAndFullHeightWhenHovered)
{
    QoCLAF_HoriSlider2 laf;

    struct Row { int h; float plain, hovered; };
    // Trunc (0.6 x 25) is 15 and trunc (0.6 x 17 = 10.2) is 10. Coverage counts a partly covered
    // row by its fraction, so an edge between two pixels does not spoil the height.
    for (auto row : { Row { 25, 15.0f, 25.0f }, Row { 17, 10.0f, 17.0f } })
    {
        juce::Slider slider;
        horizontal (slider, 140, row.h);
        const auto image = linear (laf, slider, 70.0f);
        EXPECT_NEAR (columnCoverage (image, 70), row.plain, 0.02f) << row.h;
        EXPECT_EQ (image.getPixelAt (70, row.h / 2), juce::Colour (0xffcccccc)) << row.h;

        // Lasts to the end of the loop body, so the plain picture has to be drawn before it.
        const QoHover::ScopedHover hover (slider);
        const auto hovered = linear (laf, slider, 70.0f);
        EXPECT_NEAR (columnCoverage (hovered, 70), row.hovered, 0.02f) << row.h;
        EXPECT_EQ (hovered.getPixelAt (70, row.h / 2), juce::Colour (0xffdddddd)) << row.h;
    }
}

TEST (HorizontalSliders, ThumbCentreIsHeldWithin7To93PercentOfTheWidth)
{
    QoCLAF_HoriSlider round;
    QoCLAF_HoriSlider2 upright;

    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &round, (juce::LookAndFeel*) &upright })
    {
        juce::Slider slider;
        horizontal (slider, 400, 17);
        // At 400 wide the limits are 0.07 x 400 = 28 and 0.93 x 400 = 372. Positions 8 and 392 are
        // pulled in to them, while 150 lies between and is kept.
        EXPECT_NEAR (inkCentreX (linear (*laf, slider, 8.0f)), 28.0f, 0.05f);
        EXPECT_NEAR (inkCentreX (linear (*laf, slider, 392.0f)), 372.0f, 0.05f);
        EXPECT_NEAR (inkCentreX (linear (*laf, slider, 150.0f)), 150.0f, 0.05f);

        slider.setEnabled (false);
        EXPECT_TRUE (qoguitest::inkBounds (linear (*laf, slider, 150.0f), 1).isEmpty());
    }
}
