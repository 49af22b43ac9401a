/*
 * Builds waveform pictures in two ways: fixed icons in a 100 x 100 frame, and outlines computed on
 * request from a level and an area. The constructor registers thirteen outline makers under keys 0
 * to 12 and then builds the icons. The shape icons follow the same order as those keys, so a
 * change to one list needs the same change in the other. In both kinds y grows downwards, so a
 * smaller y means a higher level.
 */
#include "gui/laf/LfoWavePath.h"

#include <cmath>
#include <initializer_list>

namespace
{
using Point = juce::Point<float>;

constexpr float low = 93.0f;   // the low level of the 100 x 100 frame
constexpr float high = 20.0f;  // the high level
// 93 - 20 = 73, the distance in y between the two levels.
constexpr float span = low - high;

juce::Path polyline (std::initializer_list<Point> points)
{
    juce::Path path;
    bool first = true;
    for (auto point : points)
    {
        // The first point has to open the sub-path, because lineTo on an empty JUCE path would
        // begin at (0, 0). The line is left open at its end.
        first ? path.startNewSubPath (point) : path.lineTo (point);
        first = false;
    }
    return path;
}

// A half sine 93 high over 122 units, sampled once per 1.22: upright from the base, or hanging
// from the top.
juce::Path sineArch (bool inverted)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    juce::Path path;
    path.startNewSubPath (-11.0f, inverted ? 0.0f : low);
    // At i = 50 both arches are at x = 50 with the full height of 93: the upright one touches y =
    // 0, the hanging one y = 93. The feet lie outside the 100-wide frame, starting at x = -11.
    for (int i = inverted ? 1 : 0; i <= (inverted ? 100 : 99); ++i)
    {
        const float height = low * std::sin (pi * (float) i / 100.0f);
        path.lineTo (-11.0f + 1.22f * (float) i, inverted ? height : low - height);
    }
    return path;
}

// Ease in and out with power 2.5; the halves meet at (0.5, 0.5).
float powerEasing (int i)
{
    const float u = (float) i / 100.0f;
    // 2 to the power 1.5, the factor that brings 0.5 to the power 2.5 up to one half, so that both
    // branches agree in the middle. At i = 25 the result is about 0.088.
    constexpr float gain = 2.828427f;
    return i <= 49 ? gain * std::pow (u, 2.5f) : 1.0f - gain * std::pow (1.0f - u, 2.5f);
}

juce::Path sCurve (bool rising)
{
    juce::Path path;
    path.startNewSubPath (0.0f, rising ? low : high);
    // Subtracting from low climbs on screen, adding to high descends. The easing at 99 is about
    // 0.99997, so the curve is within 0.01 of its end level although it stops at x = 99.
    for (int i = 1; i <= 99; ++i)
        path.lineTo ((float) i, rising ? low - span * powerEasing (i) : high + span * powerEasing (i));
    return path;
}

juce::Path invertedTriangle()
{
    juce::Path path;
    juce::Rectangle<float> frame (0.0f, 0.0f, 100.0f, 100.0f);
    float unused = 0.0f;
    // Reusing the static drawer keeps this icon and that drawer in one shape. Its third parameter
    // is ignored, so a dummy variable fills the reference.
    LfoWavePath::drawTriRevPath (path, frame, unused);
    return path;
}

// Risers at the thirds (or quarters), inner levels evenly between the low and the high level.
juce::Path staircase (int levels)
{
    const float third = 0.333333f, twoThirds = 0.666666f;
    if (levels == 3)
    {
        // 20 + 36.5 = 56.5, halfway between the levels.
        const float middle = high + 0.5f * span;
        return polyline ({ { 0, low }, { 100 * third, low }, { 100 * third, middle }, { 100 * twoThirds, middle },
                           { 100 * twoThirds, high }, { 100, high } });
    }

    // About 68.67 and 44.33, which with 93 and 20 make four equal steps. A count other than 3 ends
    // up here.
    const float lower = high + twoThirds * span, upper = high + third * span;
    return polyline ({ { 0, low }, { 25, low }, { 25, lower }, { 50, lower }, { 50, upper }, { 75, upper },
                       { 75, high }, { 100, high } });
}

juce::Path biasBar()
{
    juce::Path path;
    // The segment becomes a closed rectangle one unit thick, unlike the open lines of the other
    // icons.
    path.addLineSegment ({ 35.0f, 50.0f, 65.0f, 50.0f }, 1.0f);
    return path;
}

} // namespace

LfoWavePath::LfoWavePath()
{
    // The position in this array is the key under which a maker is stored, so inserting an entry
    // in the middle would shift the keys after it.
    const SliderPathMaker makers[] = { makeSinSlider, makeSinRevSlider, makeTriSlider, makeTriRevSlider,
                                       makeUpSlider, makeDownSlider, makeUpC3Slider, makeDownC3Slider,
                                       makeUpDownSlider, makeDownUpSlider, makeRectUpSlider, makeRectDownSlider,
                                       makeBiasSlider };
    for (int key = 0; key < (int) std::size (makers); ++key)
        sliderPathMakers[key] = makers[key];

    createWaveformPath();
}

void LfoWavePath::createWaveformPath()
{
    waveformEasing.initialise ([] (double x) { return waveformEasingAt (x); }, 0.0, 1.0, 100);

    const auto arch = sineArch (false);
    const auto invertedArch = sineArch (true);
    const auto triangleIcon = polyline ({ { 0, low }, { 50, high }, { 100, low } });
    const auto risingLine = polyline ({ { 0, low }, { 100, high } });
    const auto fallingLine = polyline ({ { 0, high }, { 100, low } });
    const auto risingS = sCurve (true);
    const auto fallingS = sCurve (false);
    const auto risingZigzag = polyline ({ { 0, low }, { 25, 37 }, { 75, 76 }, { 100, high } });
    const auto fallingZigzag = polyline ({ { 0, high }, { 25, 76 }, { 75, 37 }, { 100, low } });
    const auto risingStep = polyline ({ { 10, 85 }, { 50, 85 }, { 50, 25 }, { 90, 25 } });
    const auto fallingStep = polyline ({ { 0, high }, { 50, high }, { 50, low }, { 100, low } });

    const juce::Path* waves[] = { &arch, &triangleIcon, &risingLine, &risingS, &risingZigzag, &risingStep };
    // Slots 0 to 5 copy an entry of waves. Slots 6 and 7 have no entry there, so the index test
    // also guards the array; they get the stairs of three and four levels.
    for (int i = 0; i < 8; ++i)
    {
        waveIcons[i].clear();
        waveIcons[i] = i < 6 ? *waves[i] : staircase (i == 6 ? 3 : 4);
    }

    const auto invertedTri = invertedTriangle();
    const auto bias = biasBar();
    // Rising and falling, or upright and inverted, forms sit side by side in the order of the
    // maker keys, with the bias bar last at 12.
    const juce::Path* shapes[] = { &arch, &invertedArch, &triangleIcon, &invertedTri, &risingLine, &fallingLine,
                                   &risingS, &fallingS, &risingZigzag, &fallingZigzag, &risingStep, &fallingStep,
                                   &bias };
    for (int i = 0; i < 13; ++i)
    {
        shapeIcons[i].clear();
        shapeIcons[i] = *shapes[i];
    }
    // The second set stops before the last entry and so goes without the bias bar.
    for (int i = 0; i < 12; ++i)
    {
        shapeIcons2[i].clear();
        shapeIcons2[i] = *shapes[i];
    }
}

void LfoWavePath::drawTriRevPath (juce::Path& path, juce::Rectangle<float>& area, float&)
{
    const float w = area.getWidth(), h = area.getHeight();
    juce::Path triangle;
    triangle.startNewSubPath (0.0f, 0.93f * h);
    triangle.lineTo (w / 2.0f, 0.2f * h);
    triangle.lineTo (w, 0.93f * h);

    // The former contents are dropped here, whereas the slider makers add to the path they are
    // given.
    path.clear();
    path = triangle;
    // Turned upside down within 1.5 x its own height (0.73 h), then moved onto the area.
    const float b = path.getBounds().getHeight();
    // In a 100 x 100 frame at the origin b is 73, so y becomes 109.5 - y: the base moves from 93
    // to 16.5 and the apex from 20 to 89.5. The height has to be measured before the transform.
    path.applyTransform (juce::AffineTransform (1.0f, 0.0f, area.getX(), 0.0f, -1.0f, 1.5f * b + area.getY()));
}

// Evaluates a cubic Bezier from (0, 0) to (1, 1) with control points (0.1, 1.5) and (0.9, -0.5):
// it first solves x(t) = input for t, then returns y(t). The result is not monotonic: it climbs to
// about 0.59, falls back to about 0.41 and then rises to 1. An input of 0.5 gives 0.5.
double LfoWavePath::waveformEasingAt (double input)
{
    const float x = (float) input;
    auto curveX = [] (float t) { return 0.3f * t + 2.1f * t * t - 1.4f * t * t * t; };
    auto slopeX = [] (float t) { return 0.3f + 4.2f * t - 4.2f * t * t; };

    float t = x;
    for (int step = 0; step < 5; ++step)
    {
        // A Newton step. The slope is at least 0.3 for t between 0 and 1, and the clamp below
        // keeps t there, so with inputs from 0 to 1 the division cannot hit zero.
        t -= (curveX (t) - x) / slopeX (t);
        t = t < 0.0f ? 0.0f : juce::jmin (t, 1.0f);
    }
    return (double) (4.5f * t - 10.5f * t * t + 7.0f * t * t * t);
}

// The makers take their x positions from the area's left edge and their base from its bottom;
// the levels come from the height alone.
void LfoWavePath::makeSinSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight();
    path.startNewSubPath (a.getX(), a.getY() + h);
    // A quadratic curve passes halfway between its base line and its control point, hence the
    // factor 2. For an area at y = 0 with h = 50 and s = 0.6, the control point is at -10 and the
    // crest at 20, which is h * (1 - s).
    path.quadraticTo (a.getX() + w / 2.0f, h * (1.0f - 2.0f * s), a.getX() + w, a.getY() + h);
}

// The dip reaches y = h exactly, as the mean of h * (1 - s) and h * (1 + s). With h = 50 and s =
// 0.6 the rims are at 20 and the control point at 80. The sides start at 80 too, so the closing
// edge runs below the dip.
void LfoWavePath::makeSinRevSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), level = h * (1.0f - s);
    path.startNewSubPath (a.getX() - 1.0f, h * (1.0f + s));
    path.lineTo (a.getX() - 1.0f, level);
    path.quadraticTo (a.getX() + w / 2.0f, h * (1.0f + s), a.getX() + w + 1.0f, level);
    path.lineTo (a.getX() + w + 1.0f, h * (1.0f + s));
}

// s is the wave's height as a share of h: 0 puts the apex at y = h and 1 puts it at y = 0. The
// base edge is not drawn; a fill closes it.
void LfoWavePath::makeTriSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h;
    path.startNewSubPath (a.getX(), base);
    path.lineTo (a.getX() + w / 2.0f, h * (1.0f - s));
    path.lineTo (a.getX() + w, base);
}

// The vertical sides stand one unit outside the area, so the slopes meet the area's edges without
// a visible upright there.
void LfoWavePath::makeTriRevSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), level = h * (1.0f - s);
    path.startNewSubPath (a.getX() - 1.0f, h);
    path.lineTo (a.getX() - 1.0f, level);
    path.lineTo (a.getX() + w / 2.0f, h);
    path.lineTo (a.getX() + w + 1.0f, level);
    path.lineTo (a.getX() + w + 1.0f, h);
}

// The ramp ends one unit past the right edge, which puts the upright side outside the area; the
// left end needs no side because it starts on the base.
void LfoWavePath::makeUpSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h;
    path.startNewSubPath (a.getX(), base);
    path.lineTo (a.getX() + w + 1.0f, h * (1.0f - s));
    path.lineTo (a.getX() + w + 1.0f, base);
}

// Mirror of the rising ramp, with the upright one unit outside the left edge.
void LfoWavePath::makeDownSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h;
    path.startNewSubPath (a.getX() - 1.0f, base);
    path.lineTo (a.getX() - 1.0f, h * (1.0f - s));
    path.lineTo (a.getX() + w, base);
}

void LfoWavePath::makeUpC3Slider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h, level = h * (1.0f - s);
    path.startNewSubPath (a.getX(), base);
    // The second control point shares the level of the end point, so the curve arrives flat. The
    // control points cross over in x, 0.6 before 0.4, which steepens the middle of the S.
    path.cubicTo (0.6f * w, h, 0.4f * w, level, a.getX() + w + 1.0f, level);
    path.lineTo (a.getX() + w + 1.0f, base);
}

// Drawn from right to left, so that the falling S is built from the same steps as the rising one
// with the control points swapped in x.
void LfoWavePath::makeDownC3Slider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h, level = h * (1.0f - s);
    path.startNewSubPath (a.getX() + w, base);
    path.cubicTo (0.4f * w, h, 0.6f * w, level, a.getX() - 1.0f, level);
    path.lineTo (a.getX() - 1.0f, base);
}

// The corners stand at 0.65, 0.35 and 1 times s: with h = 100 and s = 1 the line climbs to y = 35,
// dips to 65 and ends at 0.
void LfoWavePath::makeUpDownSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h;
    path.startNewSubPath (a.getX(), base);
    path.lineTo (0.35f * w, h * (1.0f - 0.65f * s));
    path.lineTo (0.65f * w, h * (1.0f - 0.35f * s));
    path.lineTo (a.getX() + w + 1.0f, h * (1.0f - s));
    path.lineTo (a.getX() + w + 1.0f, base);
    // Rounding rebuilds the whole path, so anything already in it before the call would be rounded
    // as well.
    path = path.createPathWithRoundedCorners (2.0f);
}

// The same three heights taken from right to left, so the full level is at the left edge.
void LfoWavePath::makeDownUpSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h;
    path.startNewSubPath (a.getX() + w, base);
    path.lineTo (0.65f * w, h * (1.0f - 0.65f * s));
    path.lineTo (0.35f * w, h * (1.0f - 0.35f * s));
    path.lineTo (a.getX() - 1.0f, h * (1.0f - s));
    path.lineTo (a.getX() - 1.0f, base);
    path = path.createPathWithRoundedCorners (2.0f);
}

// The base is one unit above the area's bottom, which keeps the low half of the step inside the
// area. The riser is at mid-width and the right half stands at h * (1 - s).
void LfoWavePath::makeRectUpSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h - 1.0f, level = h * (1.0f - s);
    path.startNewSubPath (a.getX() - 1.0f, base);
    path.lineTo (a.getX() + w / 2.0f, base);
    path.lineTo (a.getX() + w / 2.0f, level);
    path.lineTo (a.getX() + w + 1.0f, level);
    path.lineTo (a.getX() + w + 1.0f, base);
}

// Here the left half is raised and the right half runs along the base; both outer ends lie one
// unit outside the area.
void LfoWavePath::makeRectDownSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h - 1.0f, level = h * (1.0f - s);
    path.startNewSubPath (a.getX() - 1.0f, base);
    path.lineTo (a.getX() - 1.0f, level);
    path.lineTo (a.getX() + w / 2.0f, level);
    path.lineTo (a.getX() + w / 2.0f, base);
    path.lineTo (a.getX() + w + 1.0f, base);
}

// A flat top across the whole width, moved by s alone: h = 80 and s = 0.25 put it at y = 60. Both
// sides are outside the area, so just the top edge shows within it.
void LfoWavePath::makeBiasSlider (juce::Path& path, float const& s, juce::Rectangle<float>& a)
{
    const float w = a.getWidth(), h = a.getHeight(), base = a.getY() + h, level = h * (1.0f - s);
    path.startNewSubPath (a.getX() - 1.0f, base);
    path.lineTo (a.getX() - 1.0f, level);
    path.lineTo (a.getX() + w + 1.0f, level);
    path.lineTo (a.getX() + w + 1.0f, base);
}
