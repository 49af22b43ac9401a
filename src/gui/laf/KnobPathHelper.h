#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** The outlines every knob look-and-feel draws again and again, built once in a fixed design
    space and shared through juce::SharedResourcePointer: users copy a path, place the copy in
    their own rectangle and paint it. Never installed on a component. [message thread] */
class KnobPathHelper : public QoCLAF_Base
{
public:
    KnobPathHelper();
    ~KnobPathHelper() override;

    /** Four corner brackets of (0,0)-(100,100), arms 10 long, already stroked 1 unit wide: fill it. */
    juce::Path bracketFrame;
    /** The same corners with arms 20 long, left as open lines: stroke it. */
    juce::Path cornerFrame;
    /** A triangle 120 wide and 100 high, apex pointing down. */
    juce::Path centreMarker;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobPathHelper)
};

/** The geometry the ring knobs share: where the knob sits in its slider, the fixed 270-degree
    ring, the modulation arcs riding on it and the marks round it. Angles are radians clockwise
    from twelve o'clock, as juce::Path::addCentredArc takes them. [message thread] */
namespace QoKnobGeometry
{
inline constexpr float ringStart = 1.25f * juce::MathConstants<float>::pi;
inline constexpr float ringEnd = 2.75f * juce::MathConstants<float>::pi;
/** Rotation that a modulation depth of 1 stands for. */
inline constexpr float fullSweep = 1.6f * juce::MathConstants<float>::pi;

/** The knob's circle within its slider. */
struct KnobFrame
{
    float radius;
    juce::Point<float> centre;
    /** The slider's width less 2, reduced on each side by 0.05 of the knob's diameter. */
    float span;
};

/** A knob in an area knobHeight high and the slider's width w: its radius fits the smaller side
    less a pixel each way; it sits one pixel below the top, `drop` lower still when the width
    limits it. */
KnobFrame knobFrame (int w, float knobHeight, float centreX, float drop);

/** Enabled (it and every parent) and not named "----", the name of a knob not yet named. */
bool isLive (const juce::Slider&);
/** Hovered and enabled: only an enabled knob shows hover feedback. */
bool showsHover (const juce::Slider&);

float valueAngle (float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle);
float clampToRing (float angle);

/** An arc from `from` to `to` turned into its outline (mitred, butt ends), ready to fill. */
juce::Path arcOutline (juce::Point<float> centre, float radius, float from, float to, float thickness);

/** How a family draws the modulation arcs of slots 1 ("Mod1", outer) and 2 ("Mod2", inner). */
struct ModArcStyle
{
    float outerRadius, innerRadius, thickness;
    /** Colours of the halves of a spread ("polindex" 1) arc: before and after the value. */
    juce::Colour (*lowerHalf) (juce::Colour);
    juce::Colour (*upperHalf) (juce::Colour);
};

/** Each slot with a non-zero depth draws from the value's angle: one arc through depth x 1.6 pi,
    or, for a spread source, half of it to each side; every end is held on the ring. */
void drawModulationArcs (juce::Graphics&, const juce::Slider&, juce::Point<float> centre, float angle, const ModArcStyle&);

/** Red, green and blue each times 0.8; and each moved 0.2 of the way to white. */
juce::Colour dimmed (juce::Colour);
juce::Colour lifted (juce::Colour);

/** A 127-point closed polygon round the centre, starting at the top and running clockwise;
    empty for a radius of 0 or less. */
juce::Path bodyPolygon (juce::Point<float> centre, float radius);

/** The body polygon shrunk to 0.86 about the centre, filled with a vertical gradient from the
    top of its bounds to their bottom. */
void fillFace (juce::Graphics&, const juce::Path& body, juce::Point<float> centre, juce::Colour top, juce::Colour bottom);

/** A rectangle given relative to the knob's centre (pointing at twelve o'clock) with all corners
    rounded by 2, turned clockwise by the angle and moved onto the centre. */
juce::Path pointerPlate (juce::Rectangle<float> plate, juce::Point<float> centre, float angle);

/** A stroke of the given thickness with mitred joints and butt ends. */
juce::PathStrokeType mitredButt (float thickness);

/** Strokes the path 1 pixel wide, mitred with butt ends. */
void outline (juce::Graphics&, const juce::Path&, juce::Colour);

/** A copy of the path stretched, each axis on its own, onto the area and filled. */
void fillPlaced (juce::Graphics&, const juce::Path&, juce::Rectangle<float> area, juce::Colour);

/** The hover brackets' rectangle, one pixel inside the slider's w x h. */
juce::Rectangle<float> bracketArea (int w, int h);

/** The name label's rectangle: the slider's bottom 16 percent less its last pixel row. */
juce::Rectangle<float> nameArea (int w, int h);

/** "-" and "+" ("L" and "R" for a knob named "Pan" or "Haas") at the two sides of a
    centre-detented guide-ring knob, in "Bold". */
void drawSideMarks (juce::Graphics&, const juce::Slider&, juce::Colour);
} // namespace QoKnobGeometry
