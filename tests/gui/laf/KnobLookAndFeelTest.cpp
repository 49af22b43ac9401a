#include "gui/laf/KnobPathHelper.h"
#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/laf/QoCLAF_ModKnob.h"
#include "gui/laf/QoCLAF_RingKnobs.h"
#include "gui/laf/QoHover.h"

#include "SliderLafTestSupport.h"

using namespace qoslidertest;

namespace
{
const juce::Colour modColour (0xff4080ff);

juce::Slider& knob (juce::Slider& slider, int w, int h, const char* name = "Drive")
{
    slider.setSize (w, h);
    slider.setName (name);
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff4e4e4e));
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffff0000));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xfffa8128));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff00ff00));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff707070));
    return slider;
}

juce::Point<int> pixelAt (juce::Point<float> centre, float radius, float angle)
{
    return { (int) std::floor (centre.x + radius * std::sin (angle)), (int) std::floor (centre.y - radius * std::cos (angle)) };
}
} // namespace

TEST (KnobPathHelper, ShapesSitInTheirDesignBoxesAndOneCacheServesEveryKnob)
{
    const juce::SharedResourcePointer<KnobPathHelper> paths;
    EXPECT_EQ (paths->bracketFrame.getBounds(), juce::Rectangle<float> (-0.5f, -0.5f, 101.0f, 101.0f));
    EXPECT_TRUE (paths->bracketFrame.contains (0.0f, 5.0f));
    EXPECT_FALSE (paths->bracketFrame.contains (0.0f, 11.0f));
    EXPECT_EQ (paths->cornerFrame.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_EQ (paths->centreMarker.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 120.0f, 100.0f));
    EXPECT_TRUE (paths->centreMarker.contains (60.0f, 90.0f));

    const auto holders = paths.getReferenceCount();
    {
        QoCLAF_FlatKnob flat;
        QoCLAF_NormKnobNoBg filter;
        QoCLAF_MacroKnob macro;
        QoCLAF_MasterKnob master;
        QoCLAF_BpKnob bandPass;
        QoCLAF_ModKnob slot;
        EXPECT_EQ (paths.getReferenceCount(), holders + 6);
    }
    EXPECT_EQ (paths.getReferenceCount(), holders);
}

// A 60 x 60 flat knob: r 29, centre (30, 31.2), arcs 3 thick at radii 27.55 and 22.04.
TEST_F (WithEmbeddedFonts, FlatKnobDrawsItsGuidesBodyPointerAndLabelWhereTheGeometrySays)
{
    QoCLAF_FlatKnob laf;
    juce::Slider slider;
    knob (slider, 60, 60);
    const auto image = rotary (laf, slider, 0.5f);
    const juce::Colour guide (0xff414141); // the background darkened by 0.2

    EXPECT_PIXEL (image, 30, 3, guide);
    EXPECT_PIXEL (image, 30, 4, guide);
    EXPECT_CLEAR (image, 30, 6);
    EXPECT_PIXEL (image, 30, 8, guide);
    EXPECT_PIXEL (image, 30, 9, guide);
    EXPECT_CLEAR (image, 30, 1); // no centre triangle

    EXPECT_PIXEL (image, 30, 17, juce::Colour (0xfffa8128)); // pointer, straight up at 2 pi
    EXPECT_PIXEL (image, 30, 31, juce::Colour (0xfffa8128)); // dot
    EXPECT_PIXEL (image, 17, 31, juce::Colour (0x47ff0000)); // body

    // The name sits in (0, 50, 60, 9), below the body (which ends at 48.23).
    const auto label = qoguitest::inkBounds (image.getClippedImage ({ 17, 49, 26, 11 }), 1);
    ASSERT_FALSE (label.isEmpty());
    EXPECT_GE (label.getY() + 49, 50);
    EXPECT_LE (label.getBottom() + 49, 59);

    // Centre-detented: the triangle hangs from the top edge and the marks fill (3, 43, 54, 11).
    slider.getProperties().set ("iscenter", 1);
    const auto centred = rotary (laf, slider, 0.5f);
    EXPECT_PIXEL (centred, 30, 0, juce::Colour (0xcc00ff00));
    EXPECT_CLEAR (centred, 25, 0);
    juce::Rectangle<int> marks;
    for (int y = 20; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (centred.getPixelAt (x, y) != image.getPixelAt (x, y))
                marks = marks.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : marks.getUnion ({ x, y, 1, 1 });
    EXPECT_GE (marks.getX(), 3);
    EXPECT_LE (marks.getRight(), 57);
    EXPECT_NEAR (marks.getCentreY(), 48.5, 2.0);
}

TEST (GuideKnobs, AKnobNamedFourDashesOrDisabledShowsGuidesAndBodyOnly)
{
    QoCLAF_FlatKnob flat;
    QoCLAF_NormKnobNoBg filter;

    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &flat, (juce::LookAndFeel*) &filter })
    {
        juce::Slider placeholder, disabled, plain;
        knob (placeholder, 60, 60, "----");
        for (auto* key : { "iscenter", "Mod1", "Mod2" })
            placeholder.getProperties().set (key, 1);
        const QoHover::ScopedHover hover (placeholder);
        knob (disabled, 60, 60, "----");
        disabled.setEnabled (false);
        knob (plain, 60, 60);
        plain.setEnabled (false);

        const auto image = rotary (*laf, placeholder, 0.5f);
        EXPECT_TRUE (sameImage (image, rotary (*laf, plain, 0.5f)));
        EXPECT_TRUE (sameImage (image, rotary (*laf, disabled, 0.9f)));
        EXPECT_EQ (countNear (image, juce::Colour (0xfffa8128)), 0); // no pointer or face in the thumb colour
        EXPECT_TRUE (qoguitest::inkBounds (image.getClippedImage ({ 17, 50, 26, 10 }), 1).isEmpty()); // no name
        EXPECT_CLEAR (image, 30, 0);
        EXPECT_CLEAR (image, 1, 1);
    }

    // The filter knob's body: "thumbbgcolor" (default 0xff2d2d1f) when live, the background
    // darkened by 0.4 when not.
    juce::Slider live, off;
    knob (live, 60, 60);
    knob (off, 60, 60, "----");
    EXPECT_PIXEL (rotary (filter, live, 0.5f), 25, 15, juce::Colour (0xff2d2d1f));
    EXPECT_PIXEL (rotary (filter, off, 0.5f), 25, 15, juce::Colour (0xff373737));
}

// Outer arc of a 60 x 60 flat knob: radius 27.55, 3 thick, centre (30, 31.2).
TEST (GuideKnobs, ModulationArcsClampToTheRingAndSpreadOnlyForPolarityOne)
{
    QoCLAF_FlatKnob laf;
    const juce::Point<float> centre (30.0f, 31.2f);
    const auto at = [&] (float angle) { return pixelAt (centre, 27.55f, angle); };

    struct Row { float position, depth; int polarity; };
    auto draw = [&] (Row row)
    {
        juce::Slider slider;
        knob (slider, 60, 60);
        slider.getProperties().set ("Mod1", row.depth);
        slider.getProperties().set ("polindex1", row.polarity);
        slider.getProperties().set ("mod1trkcolor", "0xff4080ff");
        return rotary (laf, slider, row.position);
    };

    // From 1.25 pi, depth 1 runs to 2.75 pi (clamped from 2.85 pi), nothing past it.
    const auto full = draw ({ 0.0f, 1.0f, 0 });
    const auto threeOClock = at (2.5f * pi), past = at (2.85f * pi);
    EXPECT_PIXEL (full, threeOClock.x, threeOClock.y, modColour);
    EXPECT_CLEAR (full, past.x, past.y);

    // Depth -0.5 from the start is clamped back onto the start: no arc at all.
    EXPECT_EQ (countNear (draw ({ 0.0f, -0.5f, 0 }), modColour), 0);

    // Spread at depth 0.5 from 2 pi: darkened by 0.35 back to 1.6 pi, brightened by 0.15 on to 2.4 pi.
    const auto spread = draw ({ 0.5f, 0.5f, 1 });
    const auto before = at (1.75f * pi), after = at (2.25f * pi), beyond = at (1.5f * pi);
    EXPECT_PIXEL (spread, before.x, before.y, juce::Colour (0xff2f5ebc));
    EXPECT_PIXEL (spread, after.x, after.y, juce::Colour (0xff5890ff));
    EXPECT_PIXEL (spread, beyond.x, beyond.y, juce::Colour (0xff414141));

    // Polarity 2 is one-sided: the whole arc runs clockwise in the colour itself.
    const auto oneSided = draw ({ 0.5f, 0.5f, 2 });
    EXPECT_PIXEL (oneSided, after.x, after.y, modColour);
    EXPECT_PIXEL (oneSided, before.x, before.y, juce::Colour (0xff414141));
}

// Macro and master knobs: the ring spans 1.25 pi to 2.75 pi at radius r, arcs at 0.9 r and 0.76 r.
TEST (RingKnobs, RingArcsMarkerAndInactiveLookFollowTheKnobGeometry)
{
    QoCLAF_MacroKnob macro;
    QoCLAF_MasterKnob master;

    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &macro, (juce::LookAndFeel*) &master })
    {
        // 80 x 60: r 27.5, centre (40, 28.5): the 1-pixel ring covers column 12 exactly at 9 o'clock.
        juce::Slider wide;
        knob (wide, 80, 60);
        EXPECT_PIXEL (rotary (*laf, wide, 0.5f), 12, 28, juce::Colour (0xffff0000));
        EXPECT_CLEAR (rotary (*laf, wide, 0.5f), 11, 28);
        wide.setEnabled (false);
        const auto inactive = rotary (*laf, wide, 0.5f);
        EXPECT_PIXEL (inactive, 12, 28, juce::Colour (0x80ff0000));
        EXPECT_PIXEL (inactive, 40, 28, juce::Colour (0xff101010)); // the bare body, no face

        // 60 x 70: r 29, centre (30, 31.4), arcs 2.58 thick at 26.1 and 22.04.
        juce::Slider tall;
        knob (tall, 60, 70);
        tall.getProperties().set ("Mod1", 1.0);
        tall.getProperties().set ("polindex1", 1);
        tall.getProperties().set ("mod1trkcolor", "ff4080ff");
        tall.getProperties().set ("Mod2", 0.3);
        const auto spread = rotary (*laf, tall, 0.5f);
        EXPECT_PIXEL (spread, 3, 31, juce::Colour (0xff3366cc));  // times 0.8, towards the start
        EXPECT_PIXEL (spread, 56, 31, juce::Colour (0xff6699ff)); // 0.2 of the way to white, towards the end
        const auto inner = pixelAt ({ 30.0f, 31.4f }, 22.04f, 2.25f * pi);
        EXPECT_PIXEL (spread, inner.x, inner.y, juce::Colour (0xff202020)); // slot 2, one-sided, default colour
        const auto clamped = pixelAt ({ 30.0f, 31.4f }, 26.1f, 1.15f * pi);
        EXPECT_CLEAR (spread, clamped.x, clamped.y);

        // The centre marker hangs between t3 = trunc(0.03 h) and 0.15 S below the top.
        juce::Slider centred;
        knob (centred, 60, 70).getProperties().set ("iscenter", 1);
        EXPECT_PIXEL (rotary (*laf, centred, 0.5f), 30, 4, juce::Colour (0xcc00ff00));
        juce::Slider narrow;
        knob (narrow, 20, 200);
        narrow.getProperties().set ("iscenter", 1);
        EXPECT_EQ (countNear (rotary (*laf, narrow, 0.5f).getClippedImage ({ 0, 0, 20, 12 }), juce::Colour (0xcc00ff00)), 0);
    }
}

TEST (RingKnobs, ADisabledBandPassKnobShowsOnlyItsRingAtHalfAlpha)
{
    QoCLAF_BpKnob laf;
    juce::Slider slider;
    knob (slider, 60, 80, "BP1");
    slider.getProperties().set ("Mod1", 0.5);
    slider.setEnabled (false);
    const QoHover::ScopedHover hover (slider);
    const auto image = rotary (laf, slider, 0.3f);

    int inked = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            if (pixel.getAlpha() == 0)
                continue;
            ++inked;
            EXPECT_LE (pixel.getAlpha(), 0x80) << x << ", " << y;
            EXPECT_TRUE (pixel.getGreen() == 0 && pixel.getBlue() == 0) << x << ", " << y;
        }
    EXPECT_GT (inked, 100);
}

//==============================================================================
namespace
{
juce::Slider& slot (juce::Slider& slider, int size, double value)
{
    slider.setSize (size, size);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setRotaryParameters (1.05f * pi, 2.95f * pi, true);
    slider.setRange (-1.0, 1.0);
    slider.setValue (value, juce::dontSendNotification);
    slider.setColour (juce::Slider::trackColourId, juce::Colour (0xff3060a0));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff80c0ff));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff2b2b2b));
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff8a8a8a));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xffd0d0d0));
    return slider;
}
} // namespace

TEST_F (WithEmbeddedFonts, ModKnobFlashOverridesEverything)
{
    QoCLAF_ModKnob laf;
    juce::Slider flashing, sourceless;
    slot (flashing, 30, 0.5).getProperties().set ("modsrc", "LFO1");
    flashing.getProperties().set ("indicator", 1);
    const QoHover::ScopedHover hover (flashing);
    slot (sourceless, 30, 0.0).getProperties().set ("indicator", 2);
    sourceless.setEnabled (false);

    const auto image = snapshot (flashing, laf);
    EXPECT_TRUE (sameImage (image, snapshot (sourceless, laf)));
    EXPECT_PIXEL (image, 15, 15, juce::Colours::black.overlaidWith (juce::Colour (0xff80c0ff).brighter (0.3f).withAlpha ((juce::uint8) 0xcc)));
    EXPECT_EQ (image.getPixelAt (15, 0).withAlpha ((juce::uint8) 0xff), juce::Colours::black); // the rim
    EXPECT_CLEAR (image, 1, 1);                        // no hover frame
}

TEST (ModKnob, WithoutASourceTheTargetIsFilledAndWhenDisabledStroked)
{
    QoCLAF_ModKnob laf;
    juce::Slider enabled, disabled;
    slot (enabled, 60, 0.0);
    slot (disabled, 60, 0.0).setEnabled (false);
    disabled.getProperties().set ("modsrc", "LFO1"); // a disabled slot shows the target even with a source

    const auto filled = snapshot (enabled, laf), stroked = snapshot (disabled, laf);
    // The 59-pixel disc from 0.5: the solid part at (10, 30); the plus-shaped hole at the centre.
    EXPECT_PIXEL (filled, 10, 30, juce::Colour (0xff8a8a8a));
    EXPECT_CLEAR (filled, 30, 30);
    EXPECT_CLEAR (stroked, 10, 30);
    EXPECT_GT (countNear (stroked, juce::Colour (0xff8a8a8a).darker (0.1f)), 0);
    EXPECT_EQ (countNear (stroked, juce::Colour (0xff8a8a8a)), 0);
}

TEST_F (WithEmbeddedFonts, ModKnobTextSizeDefaultsByTheSourceNameLength)
{
    QoCLAF_ModKnob laf;
    for (auto [source, size] : { std::pair<const char*, double> { "E", 0.95 }, { "LFO1", 0.65 } })
    {
        juce::Slider byDefault, explicitSize, otherSize;
        slot (byDefault, 40, 0.4).getProperties().set ("modsrc", source);
        slot (explicitSize, 40, 0.4).getProperties().set ("modsrc", source);
        explicitSize.getProperties().set ("fontsize", size);
        slot (otherSize, 40, 0.4).getProperties().set ("modsrc", source);
        otherSize.getProperties().set ("fontsize", size == 0.95 ? 0.65 : 0.95);

        const auto image = snapshot (byDefault, laf);
        EXPECT_TRUE (sameImage (image, snapshot (explicitSize, laf))) << source;
        EXPECT_FALSE (sameImage (image, snapshot (otherSize, laf))) << source;
    }
}

// Bipolar depth -0.5 on the slot's angles: a = -0.475 pi, mirrored about the horizontal centre
// line, so the pie spans 0.38 pi each side of six o'clock. A 60 x 60 knob: pie radius 22.64,
// inner 19.24, centre (30, 30).
TEST (ModKnob, BipolarPieAtNegativeDepthSpansSixOClock)
{
    QoCLAF_ModKnob laf;
    juce::Slider slider;
    slot (slider, 60, -0.5).getProperties().set ("modsrc", "M2");
    slider.getProperties().set ("polindex", 1);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
    const auto image = snapshot (slider, laf);
    const auto pie = juce::Colour (0xff3060a0).brighter (0.05f).brighter (0.8f);
    const auto at = [&] (float angle) { return pixelAt ({ 30.0f, 30.0f }, 21.0f, angle); };

    for (float angle : { pi, 0.7f * pi, 1.3f * pi })
        EXPECT_PIXEL (image, at (angle).x, at (angle).y, pie) << angle / pi;
    for (float angle : { 0.0f, 0.55f * pi, 1.45f * pi })
        EXPECT_FALSE (near (image.getPixelAt (at (angle).x, at (angle).y), pie, 40)) << angle / pi;
}
