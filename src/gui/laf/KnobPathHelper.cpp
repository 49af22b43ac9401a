/*
 * Supplies shapes and measurements for drawing rotary sliders. The constructor builds the reusable
 * outlines once in design units, while the free functions keep no state and work from their
 * arguments and the slider's properties. They build on one another: an arc is a centre line that
 * the shared stroke type turns into a fillable outline, and the modulation arcs add property
 * lookup, colours and clamping to it. Several sizes are floored at zero, so that a tiny slider
 * yields an empty rectangle or circle and not a negative one.
 */
#include "gui/laf/KnobPathHelper.h"

#include <cmath>

#include "gui/laf/QoHover.h"
#include "gui/laf/QoLafProperties.h"
#include "gui/laf/QoPathGeometry.h"

namespace
{
// Each corner is its own open sub-path of two arms meeting at the corner point. An arm of 10 puts
// near at 90, so the gaps between brackets run from 10 to 90.
void addCorners (juce::Path& path, float arm)
{
    const float far = 100.0f, near = far - arm;
    path.startNewSubPath (0.0f, arm);   path.lineTo (0.0f, 0.0f);   path.lineTo (arm, 0.0f);
    path.startNewSubPath (0.0f, near);  path.lineTo (0.0f, far);    path.lineTo (arm, far);
    path.startNewSubPath (far, arm);    path.lineTo (far, 0.0f);    path.lineTo (near, 0.0f);
    path.startNewSubPath (far, near);   path.lineTo (far, far);     path.lineTo (near, far);
}
} // namespace

using QoKnobGeometry::mitredButt;

KnobPathHelper::KnobPathHelper()
{
    addCorners (bracketFrame, 10.0f);
    // Source and destination may be the same path, as JUCE then works from a temporary copy. The
    // outline reaches half a unit outside the 0 to 100 frame on each side.
    mitredButt (1.0f).createStrokedPath (bracketFrame, bracketFrame, {}, 1.0f);

    addCorners (cornerFrame, 20.0f);

    centreMarker.startNewSubPath (0.0f, 0.0f);
    centreMarker.lineTo (120.0f, 0.0f);
    centreMarker.lineTo (60.0f, 100.0f);
    centreMarker.closeSubPath();
}

KnobPathHelper::~KnobPathHelper() = default;

namespace QoKnobGeometry
{
juce::PathStrokeType mitredButt (float thickness)
{
    return { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
}

// A width of 60 and a knobHeight of 50 give radius 24, centre y 25 and span 58 - 4.8 = 53.2. With
// a knobHeight of 80 the width is the limit: radius 29, centre y 30 + drop, span 52.2. Equal sides
// count as limited by the width, and centreX is passed through unchanged.
KnobFrame knobFrame (int w, float knobHeight, float centreX, float drop)
{
    const auto width = (float) w;
    const auto radius = juce::jmax (juce::jmin (knobHeight, width) - 2.0f, 0.0f) / 2.0f;
    const auto centreY = radius + 1.0f + (knobHeight < width ? 0.0f : drop);
    const auto span = juce::jmax (juce::jmax (width - 2.0f, 0.0f) - 0.2f * radius, 0.0f);
    return { radius, { centreX, centreY }, span };
}

bool isLive (const juce::Slider& slider)
{
    return slider.isEnabled() && slider.getName() != "----";
}

bool showsHover (const juce::Slider& slider)
{
    return slider.isEnabled() && QoHover::isHovered (slider);
}

// Linear between the two end angles: position 0.5 between ringStart and ringEnd gives 2 pi, which
// points straight up.
float valueAngle (float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle)
{
    return rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
}

float clampToRing (float angle)
{
    return angle < ringStart ? ringStart : juce::jmin (angle, ringEnd);
}

juce::Path arcOutline (juce::Point<float> centre, float radius, float from, float to, float thickness)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    mitredButt (thickness).createStrokedPath (arc, arc);
    return arc;
}

// The start angle is used as given and only the far ends are clamped, so the caller must pass an
// angle already on the ring. Both colour functions in the style must be set, because a spread slot
// calls them unchecked.
void drawModulationArcs (juce::Graphics& g, const juce::Slider& slider, juce::Point<float> centre, float angle,
                         const ModArcStyle& style)
{
    const float radii[] = { style.outerRadius, style.innerRadius };

    for (int slot = 1; slot <= 2; ++slot)
    {
        // An absent depth property reads as 0, so a slider without modulation draws no arc here.
        const auto depth = QoLafProps::readNumber (slider, QoLafProps::modKey (slot), 0.0f);
        if (depth == 0.0f)
            continue;

        const bool spread = QoLafProps::readFlag (slider, QoLafProps::polIndexKey (slot), 0) == 1;
        const auto colour = QoLafProps::readColour (slider, QoLafProps::modTrackColourKey (slot), juce::Colour (0xff202020));
        // The sign of the depth sets the direction. From 2 pi, a depth of 0.5 sweeps 0.8 pi: a
        // single arc would end at 2.8 pi and is held at 2.75 pi, while a spread one ends at 1.6 pi
        // and 2.4 pi.
        const auto sweep = depth * fullSweep;
        const auto radius = radii[slot - 1];

        auto fillArc = [&] (float to, juce::Colour arcColour)
        {
            g.setColour (arcColour);
            g.fillPath (arcOutline (centre, radius, angle, clampToRing (to), style.thickness));
        };

        if (spread)
        {
            fillArc (angle - sweep / 2.0f, style.lowerHalf (colour));
            fillArc (angle + sweep / 2.0f, style.upperHalf (colour));
        }
        else
        {
            fillArc (angle + sweep, colour);
        }
    }
}

// The cast cuts off fractions, so 201 becomes 160; alpha is kept.
juce::Colour dimmed (juce::Colour colour)
{
    auto scale = [] (juce::uint8 c) { return (juce::uint8) ((float) c * 0.8f); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()), colour.getAlpha());
}

// Scales the distance to 255 instead of the value, so 0 becomes 51 and 255 stays 255. Alpha is
// kept.
juce::Colour lifted (juce::Colour colour)
{
    auto scale = [] (juce::uint8 c) { return (juce::uint8) (255.0f - 0.8f * (float) (255 - c)); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()), colour.getAlpha());
}

juce::Path bodyPolygon (juce::Point<float> centre, float radius)
{
    juce::Path polygon;
    if (radius <= 0.0f)
        return polygon;

    // Sine for x and minus cosine for y put angle 0 at the top and turn clockwise, as y grows
    // downwards.
    auto pointAt = [&] (float a) { return juce::Point<float> (centre.x + radius * std::sin (a), centre.y - radius * std::cos (a)); };
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    polygon.startNewSubPath (pointAt (0.0f));
    for (float a = 0.05f; a < twoPi; a += 0.05f)
        polygon.lineTo (pointAt (a));
    // The loop ends at about 6.25, short of 2 pi, so the last point is added by hand and falls on
    // the first one.
    polygon.lineTo (pointAt (twoPi));
    polygon.closeSubPath();
    return polygon;
}

void fillFace (juce::Graphics& g, const juce::Path& body, juce::Point<float> centre, juce::Colour top, juce::Colour bottom)
{
    juce::Path face (body);
    // Scaling a copy leaves the caller's body as it was. The gradient below takes its ends from
    // the shrunken bounds, so both colours are reached at the face's own edges.
    face.applyTransform (juce::AffineTransform::scale (0.86f, 0.86f, centre.x, centre.y));
    const auto bounds = face.getBounds();
    g.setGradientFill (juce::ColourGradient (top, bounds.getCentreX(), bounds.getY(), bottom, bounds.getCentreX(),
                                             bounds.getBottom(), false));
    g.fillPath (face);
}

juce::Path pointerPlate (juce::Rectangle<float> plate, juce::Point<float> centre, float angle)
{
    juce::Path path;
    path.addRoundedRectangle (plate.getX(), plate.getY(), plate.getWidth(), plate.getHeight(), 2.0f, 2.0f, true, true, true, true);
    // Rotation must come before the move, since it turns about the origin, where the plate's
    // coordinates are relative to the knob. A point 20 above the centre ends up 20 to its right at
    // an angle of pi / 2.
    path.applyTransform (juce::AffineTransform::rotation (angle).translated (centre));
    return path;
}

void outline (juce::Graphics& g, const juce::Path& path, juce::Colour colour)
{
    g.setColour (colour);
    g.strokePath (path, mitredButt (1.0f));
}

void fillPlaced (juce::Graphics& g, const juce::Path& path, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setColour (colour);
    g.fillPath (QoPathGeometry::placedIn (path, area));
}

juce::Rectangle<float> bracketArea (int w, int h)
{
    // Raising each side to at least 2 keeps the result from going negative.
    return { 1.0f, 1.0f, (float) (juce::jmax (w, 2) - 2), (float) (juce::jmax (h, 2) - 2) };
}

juce::Rectangle<float> nameArea (int w, int h)
{
    // For h = 60, 50.4 is cut to 50 and the label is 60 - 50 - 1 = 9 high. At h = 0 the height
    // would be -1, which the floor below turns into 0.
    const int top = juce::jmin (h, (int) (0.84 * h));
    return { 0.0f, (float) top, (float) w, (float) juce::jmax (h - top - 1, 0) };
}

void drawSideMarks (juce::Graphics& g, const juce::Slider& slider, juce::Colour colour)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    // A 75 x 75 slider gives inset 3, upper 54 and lower 67, thus an area 69 wide and 13 high.
    // Both marks share that area and are told apart by justification.
    const int inset = (int) (0.05 * w), lower = (int) (0.9 * h), upper = (int) (0.73 * h);
    const juce::Rectangle<float> area ((float) inset, (float) juce::jmin (lower, upper), (float) juce::jmax (w - 2 * inset, 0),
                                       (float) juce::jmax (lower - upper, 0));

    const auto name = slider.getName();
    const bool panning = name == "Pan" || name == "Haas";
    const auto scale = panning ? 1.1f : 1.5f;
    QoCLAF_Base::drawText (g, panning ? "L" : "-", "Bold", area, scale, colour, juce::Justification::left);
    QoCLAF_Base::drawText (g, panning ? "R" : "+", "Bold", area, scale, colour, juce::Justification::right);
}
} // namespace QoKnobGeometry
