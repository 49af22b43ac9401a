/*
 * Paints two rotary knobs through a shared sequence. guideKnob works out the frame, stroke
 * thickness, value angle and state for one paint; drawGuides lays down what belongs beneath the
 * body; each look-and-feel then draws its own body, and drawMarks adds the name and marks. The
 * order matters because later fills cover earlier ones. Body and pointer sizes are fractions of
 * the frame's radius, and a knob that is not live gets neither face nor pointer.
 */
#include "gui/laf/QoCLAF_GuideKnobs.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
using namespace QoKnobGeometry;

// The values one paint works with, computed once so that guides, body and marks agree. "centred"
// implies "live", so code that tests only "centred" also skips dead knobs.
struct GuideKnob
{
    int w, h;
    KnobFrame frame;
    float thickness, angle;
    bool live, centred;
};

GuideKnob guideKnob (const juce::Slider& slider, int width, float sliderPosProportional, float rotaryStartAngle,
                     float rotaryEndAngle)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    // The third argument comes to half the width for sliders at least 2 wide and stays at 1 for
    // narrower ones.
    const auto frame = knobFrame (w, (float) h, (float) juce::jmax (w - 2, 0) / 2.0f + 1.0f, 0.02f * (float) h);
    const bool live = isLive (slider);
    // The thickness is a twentieth of the call's width but at least one pixel: 60 gives 3, and 10
    // gives 1.
    return { w, h, frame, juce::jmax (0.05f * (float) width, 1.0f),
             valueAngle (sliderPosProportional, rotaryStartAngle, rotaryEndAngle), live,
             live && QoLafProps::readFlag (slider, QoLafProps::iscenter, 0) != 0 };
}

// Plain functions rather than inline calls, because the modulation arcs are handed them as values
// and derive their own colours.
juce::Colour darkerBy35 (juce::Colour c)   { return c.darker (0.35f); }
juce::Colour brighterBy15 (juce::Colour c) { return c.brighter (0.15f); }

// Guide arcs, modulation arcs and the centre triangle: everything under the body.
void drawGuides (juce::Graphics& g, const juce::Slider& slider, const KnobPathHelper& paths, const GuideKnob& knob,
                 juce::Colour guideColour)
{
    const auto centre = knob.frame.centre;
    const auto r = knob.frame.radius;

    juce::Path guides;
    // Each arc starts a sub-path of its own; without that, a straight line would join the outer
    // arc to the inner one.
    guides.addCentredArc (centre.x, centre.y, 0.95f * r, 0.95f * r, 0.0f, ringStart, ringEnd, true);
    guides.addCentredArc (centre.x, centre.y, 0.76f * r, 0.76f * r, 0.0f, ringStart, ringEnd, true);
    // Turns the two centre lines into the outline of their strokes, in place, so that a plain fill
    // draws them.
    mitredButt (knob.thickness).createStrokedPath (guides, guides);
    g.setColour (guideColour);
    g.fillPath (guides);

    // Uses the radii and thickness of the guides above, so the modulation arcs lie exactly over
    // them; change both together.
    if (knob.live)
        drawModulationArcs (g, slider, centre, knob.angle, { 0.95f * r, 0.76f * r, knob.thickness, darkerBy35, brighterBy15 });

    if (knob.centred)
    {
        // The marker stands at the slider's top edge, 1.3 times as wide as high: a span of 50
        // gives k = 4.5 and a box 5.85 wide, centred on the knob.
        const auto k = 0.09f * knob.frame.span;
        fillPlaced (g, paths.centreMarker, { centre.x - 0.65f * k, 0.0f, 1.3f * k, k },
                    slider.findColour (juce::Slider::textBoxTextColourId).withAlpha ((juce::uint8) 0xcc));
    }
}

// Name, hover brackets and side marks: everything over the body.
void drawMarks (juce::Graphics& g, const juce::Slider& slider, const KnobPathHelper& paths, const GuideKnob& knob,
                juce::uint8 nameAlpha)
{
    // Alphas are given as bytes and replace the colour's own: 0xcc is 0.8 and 0xe6 about 0.9. The
    // casts are needed because a bare integer would fit withAlpha's byte and float forms equally
    // well.
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    if (knob.live)
    {
        QoCLAF_Base::drawText (g, slider.getName(), QoLafProps::readText (slider, QoLafProps::fontface, "Medium"),
                               nameArea (knob.w, knob.h), QoLafProps::readNumber (slider, QoLafProps::fontsize, 0.99f),
                               text.withAlpha (nameAlpha), juce::Justification::centred);

        // Brackets appear only on a live knob, since this test sits inside the live branch.
        if (showsHover (slider))
            fillPlaced (g, paths.bracketFrame, bracketArea (knob.w, knob.h), text.withAlpha ((juce::uint8) 0xe6));
    }

    if (knob.centred)
        drawSideMarks (g, slider, text.withAlpha ((juce::uint8) 0xcc));
}

} // namespace

//==============================================================================
QoCLAF_FlatKnob::~QoCLAF_FlatKnob() = default;

void QoCLAF_FlatKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPosProportional,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto knob = guideKnob (slider, width, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    const auto centre = knob.frame.centre;
    const auto r = knob.frame.radius;

    drawGuides (g, slider, *knobPaths, knob, background.darker (0.2f));

    // The body's radius is 0.57 r, which leaves it clear of the inner guide at 0.76 r. A negative
    // radius gives an empty body.
    const auto diameter = juce::jmax (1.14f * r, 0.0f);
    juce::Path body;
    body.addEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha ((juce::uint8) 0x47));
    g.fillPath (body);
    outline (g, body, background.darker (0.2f));

    if (knob.live)
    {
        const auto thumb = slider.findColour (juce::Slider::thumbColourId);
        g.setColour (thumb);
        // The dot is the body shrunk to 0.6 about the knob's centre; scaling without that pivot
        // would also pull it towards the origin.
        g.fillPath (body, juce::AffineTransform::scale (0.6f, 0.6f, centre.x, centre.y));

        juce::Path pointer;
        // Built upright around the origin, then turned, then moved to the centre; in the reverse
        // order it would swing about the slider's corner. With r = 20 it is 4.4 wide and reaches
        // from 11.4 to 0.8 above the centre, its outer end level with the body's edge.
        pointer.addRectangle (-0.11f * r, -0.57f * r, 0.22f * r, 0.53f * r);
        g.fillPath (pointer, juce::AffineTransform::rotation (knob.angle).translated (centre));
    }

    drawMarks (g, slider, *knobPaths, knob, 0xf2);
}

//==============================================================================
QoCLAF_NormKnobNoBg::~QoCLAF_NormKnobNoBg() = default;

void QoCLAF_NormKnobNoBg::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPosProportional,
                                            float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto knob = guideKnob (slider, width, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    const auto centre = knob.frame.centre;
    const auto r = knob.frame.radius;

    drawGuides (g, slider, *knobPaths, knob, slider.findColour (juce::Slider::textBoxBackgroundColourId));

    const auto body = bodyPolygon (centre, 0.62f * r);
    // A live knob gets its property colour as a base for the face painted over it below; otherwise
    // this flat fill is the whole body.
    g.setColour (knob.live ? QoLafProps::readColour (slider, QoLafProps::thumbbgcolor, juce::Colour (0xff2d2d1f))
                           : slider.findColour (juce::Slider::backgroundColourId).darker (0.4f));
    g.fillPath (body);

    if (knob.live)
    {
        const auto thumb = slider.findColour (juce::Slider::thumbColourId);
        fillFace (g, body, centre, thumb.brighter (0.1f), thumb.darker (0.55f));

        // The rectangle is relative to the knob's centre, pointing up before the turn. It has the
        // flat knob's pointer length and is slightly wider: 4.6 instead of 4.4 at r = 20.
        const auto pointer = pointerPlate ({ -0.115f * r, -0.57f * r, 0.23f * r, 0.53f * r }, centre, knob.angle);
        g.setColour (juce::Colour (0xffeaeae1));
        g.fillPath (pointer);
        outline (g, pointer, juce::Colour (0xff2d2d1f));
    }

    drawMarks (g, slider, *knobPaths, knob, 0xcc);
}
