/*
 * Paints three rotary knobs from vector shapes. The macro and master overrides turn the slider
 * position into an angle and pass it, with a DiscKnobStyle of colours and proportions, to
 * paintDiscKnob; the band-pass knob paints itself but shares the ring and arc helpers. Most
 * measures are fractions of the radius or span in the frame from knobFrame, so the drawing scales
 * with its slider. Parts are painted from back to front, and the early return for an inactive
 * slider comes after the parts such a knob keeps.
 */
#include "gui/laf/QoCLAF_RingKnobs.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
using namespace QoKnobGeometry;

const juce::Colour hoverFrameColour (0xffcccccc);

// The 1-pixel floor takes over below a width of about 23: a width of 40 gives 1.72, while 20 would
// give 0.86 and gets 1.
float arcThickness (int width)
{
    return juce::jmax (0.043f * (float) width, 1.0f);
}

void drawRing (juce::Graphics& g, const juce::Slider& slider, const KnobFrame& frame, float thickness, bool active)
{
    // The cast picks the withAlpha overload that counts from 0 to 255; the other takes a float
    // from 0 to 1. 0x80 is 128 of 255, about half.
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha ((juce::uint8) (active ? 0xff : 0x80)));
    g.fillPath (arcOutline (frame.centre, frame.radius, ringStart, ringEnd, thickness));
}

void drawRingModulation (juce::Graphics& g, const juce::Slider& slider, const KnobFrame& frame, float angle, int width)
{
    // Both radii lie inside the ring at frame.radius and outside the disc knobs' body at 0.62 of
    // it, so the arcs run in the gap between the two.
    drawModulationArcs (g, slider, frame.centre, angle, { 0.9f * frame.radius, 0.76f * frame.radius, arcThickness (width), dimmed, lifted });
}

// What sets the macro and master knobs apart.
struct DiscKnobStyle
{
    juce::Colour faceTop, faceBottom;
    float pointerHeight;
    juce::Colour pointerOutline;
    // End captions: inset of each side and top and bottom, as fractions of the slider's size.
    double captionInset, captionTop, captionBottom;
    bool dryWetCaptions;
};

void paintDiscKnob (juce::Graphics& g, juce::Slider& slider, const KnobPathHelper& paths, int width, float angle,
                    const DiscKnobStyle& style)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    // Height kept back from the knob: 5 percent of h, held to 1 to 12 pixels. At h 100 it is 5 and
    // leaves 95; at h 300 it is 12, not 15. The outer jmin makes it 0 at h 0, so the height left
    // cannot go negative.
    const auto strip = juce::jmin (juce::jlimit (1.0f, 12.0f, 0.05f * (float) h), (float) h);
    const auto frame = knobFrame (w, (float) h - strip, (float) (w / 2), 0.02f * (float) h);
    const auto r = frame.radius;
    const bool active = isLive (slider);
    const bool centred = QoLafProps::readFlag (slider, QoLafProps::iscenter, 0) != 0;
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId).withAlpha ((juce::uint8) 0xcc);

    drawRing (g, slider, frame, 1.0f, active);

    if (centred)
    {
        // The marker runs from 3 percent of the height down to 15 percent of the span: with h 100
        // and a span of 80, from y 3 to y 12, 16 pixels wide. On a very flat slider the two could
        // swap, hence the jmin for the start and the floor of 0 for the height.
        const auto top = (float) (int) (0.03 * h);
        const auto bottom = 0.15f * frame.span;
        fillPlaced (g, paths.centreMarker, { frame.centre.x - 0.1f * frame.span, juce::jmin (bottom, top), 0.2f * frame.span,
                                             juce::jmax (bottom - top, 0.0f) }, text);
    }

    if (active)
        drawRingModulation (g, slider, frame, angle, width);

    // The dark body is painted for an inactive knob too; the face laid over it further down is
    // not.
    const auto body = bodyPolygon (frame.centre, 0.62f * r);
    g.setColour (juce::Colour (0xff101010));
    g.fillPath (body);

    if (! active)
        return;

    fillFace (g, body, frame.centre, style.faceTop, style.faceBottom);

    // The plate is described upright around the origin, with negative y pointing up. At the macro
    // knob's height of 0.53 it spans -0.57 r to -0.04 r, so it stays within the body and stops
    // just short of the centre.
    const auto pointer = pointerPlate ({ -0.12f * r, -0.57f * r, 0.24f * r, style.pointerHeight * r }, frame.centre, angle);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (pointer);
    outline (g, pointer, style.pointerOutline);

    QoCLAF_Base::drawText (g, slider.getName(), QoLafProps::readText (slider, QoLafProps::fontface, "Medium"), nameArea (w, h),
                           QoLafProps::readNumber (slider, QoLafProps::fontsize, 0.99f), text, juce::Justification::centred);

    if (centred)
    {
        // Both captions share one area and differ only in justification. For the macro knob at 60
        // by 80 the inset is 3, the top 65 and the bottom 78, giving an area 54 wide and 13 high.
        const int inset = (int) (style.captionInset * w);
        const int top = (int) (style.captionTop * h), bottom = (int) (style.captionBottom * h);
        const juce::Rectangle<float> area ((float) inset, (float) juce::jmin (top, bottom), (float) juce::jmax (w - 2 * inset, 0),
                                           (float) juce::jmax (bottom - top, 0));
        // The name alone is not enough: a macro knob called "D/W" still shows "-" and "+", because
        // its style leaves dryWetCaptions off.
        const bool dryWet = style.dryWetCaptions && slider.getName() == "D/W";
        const auto factor = dryWet ? 0.9f : 1.6f;
        QoCLAF_Base::drawText (g, dryWet ? "D" : "-", "Medium", area, factor, text, juce::Justification::left);
        QoCLAF_Base::drawText (g, dryWet ? "W" : "+", "Medium", area, factor, text, juce::Justification::right);
    }

    // Painted last so that the frame lies over everything else.
    if (showsHover (slider))
        fillPlaced (g, paths.bracketFrame, bracketArea (w, h), hoverFrameColour);
}
} // namespace

//==============================================================================
QoCLAF_MacroKnob::~QoCLAF_MacroKnob() = default;

void QoCLAF_MacroKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPosProportional,
                                         float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The values follow the field order of DiscKnobStyle, so a field added or moved there must be
    // matched here and in the master knob's list.
    paintDiscKnob (g, slider, *knobPaths, width, valueAngle (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                   { juce::Colour (0xff818181), juce::Colour (0xff4b4b4b), 0.53f, juce::Colour (0xff2d2d1f), 0.05, 0.82, 0.98, false });
}

//==============================================================================
QoCLAF_MasterKnob::~QoCLAF_MasterKnob() = default;

void QoCLAF_MasterKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPosProportional,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    paintDiscKnob (g, slider, *knobPaths, width, valueAngle (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                   { juce::Colour (0xff5f5f5f), juce::Colour (0xff323232), 0.48f, juce::Colour (0xff101010), 0.03, 0.75, 0.9, true });
}

//==============================================================================
QoCLAF_BpKnob::~QoCLAF_BpKnob() = default;

void QoCLAF_BpKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPosProportional,
                                      float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    // A tenth of the height, rounded down, is left below the knob for the name: h 60 gives a knob
    // height of 54.
    const int knobHeight = h - juce::jmin (h, (int) (0.1 * h));
    const auto frame = knobFrame (w, (float) knobHeight, (float) (w / 2), 0.02f * (float) knobHeight);
    const auto r = frame.radius;
    const auto angle = valueAngle (sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    const bool active = isLive (slider);

    drawRing (g, slider, frame, 1.5f, active);

    if (! active)
        return;

    drawRingModulation (g, slider, frame, angle, width);

    g.setColour (juce::Colour (0xffeaeae1));
    // The plate spans 0.95 r to 0.8 r from the centre and so crosses the 0.9 r modulation radius;
    // painting it after the arcs keeps it visible on top.
    g.fillPath (pointerPlate ({ -0.1f * r, -0.95f * r, 0.2f * r, 0.15f * r }, frame.centre, angle));

    if (showsHover (slider))
        fillPlaced (g, knobPaths->bracketFrame, bracketArea (w, knobHeight), hoverFrameColour);

    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto square = juce::Rectangle<float> (frame.span, frame.span).withCentre (frame.centre);
    // The name starts inside the lowest 15 percent of the knob's square, where the ring has its
    // gap, and runs to the slider's bottom edge. The jmin keeps the height left over from going
    // negative.
    const int top = juce::jmin (h, (int) (square.getY() + 0.85f * frame.span));
    QoCLAF_Base::drawText (g, slider.getName(), "Medium", { 0.0f, (float) top, (float) w, (float) (h - top) },
                           QoLafProps::readNumber (slider, QoLafProps::fontsize, 0.7f), text, juce::Justification::centred);

    // Margins around the value text, capped so that a large knob gives more room to it: a span of
    // 50 gives 9 and 14, leaving 32 by 22; a span of 100 gives the caps 12 and 18, leaving 76 by
    // 64. Rounding then puts the area on whole pixels.
    const auto dx = juce::jlimit (1.0f, 12.0f, 0.18f * frame.span), dy = juce::jlimit (1.0f, 18.0f, 0.28f * frame.span);
    const auto valueArea = juce::Rectangle<float> (square.getX() + dx, square.getY() + dy, juce::jmax (square.getWidth() - 2.0f * dx, 0.0f),
                                                   juce::jmax (square.getHeight() - 2.0f * dy, 0.0f))
                               .toNearestInt()
                               .toFloat();
    QoCLAF_Base::drawText (g, slider.getTextFromValue (slider.getValue()), "Medium", valueArea, 0.35f, text, juce::Justification::centred);
}
