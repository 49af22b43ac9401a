/*
 * Builds arcs and rewrites paths one sub-path at a time. The rewriting functions unpack a
 * juce::Path into a list of sub-paths, change or reorder their segments, and append them to a
 * fresh path. Turning decisions rest on the sign of the enclosed area, measured on a path holding
 * just the sub-path in question.
 */
#include "gui/laf/QoPathGeometry.h"

#include <cmath>
#include <vector>

namespace QoPathGeometry
{
namespace
{
using Element = juce::Path::Iterator;

// One segment of a sub-path: a line, quadratic or cubic ending at `end`.
struct Segment
{
    // Degree of the curve: 1 uses neither control point, 2 uses c1, 3 uses both.
    int order = 1;
    juce::Point<float> c1, c2, end;
};

struct SubPath
{
    juce::Point<float> start;
    std::vector<Segment> segments;
    // The closing edge is implied by this flag and is not stored as a segment.
    bool closed = false;
};

std::vector<SubPath> subPathsOf (const juce::Path& path)
{
    std::vector<SubPath> result;

    for (Element it (path); it.next();)
    {
        // A path whose first element is not a start still gets a sub-path, begun at that element's
        // first point; the element itself is then added below.
        if (it.elementType == Element::startNewSubPath || result.empty())
        {
            result.push_back ({ { it.x1, it.y1 }, {}, false });
            if (it.elementType == Element::startNewSubPath)
                continue;
        }

        auto& current = result.back();
        switch (it.elementType)
        {
            case Element::lineTo:      current.segments.push_back ({ 1, {}, {}, { it.x1, it.y1 } }); break;
            case Element::quadraticTo: current.segments.push_back ({ 2, { it.x1, it.y1 }, {}, { it.x2, it.y2 } }); break;
            case Element::cubicTo:     current.segments.push_back ({ 3, { it.x1, it.y1 }, { it.x2, it.y2 }, { it.x3, it.y3 } }); break;
            case Element::closePath:   current.closed = true; break;
            case Element::startNewSubPath: break;
        }
    }

    return result;
}

void addSegment (juce::Path& path, const Segment& segment)
{
    if (segment.order == 1)      path.lineTo (segment.end);
    else if (segment.order == 2) path.quadraticTo (segment.c1, segment.end);
    else                         path.cubicTo (segment.c1, segment.c2, segment.end);
}

void addSubPath (juce::Path& path, const SubPath& subPath)
{
    path.startNewSubPath (subPath.start);
    for (const auto& segment : subPath.segments)
        addSegment (path, segment);
    if (subPath.closed)
        path.closeSubPath();
}

// Walks the segments from last to first, each now ending where its predecessor ended. Start A with
// segments to B and C becomes start C with segments to B and A.
SubPath reversedSubPath (const SubPath& subPath)
{
    SubPath result;
    result.start = subPath.segments.empty() ? subPath.start : subPath.segments.back().end;
    result.closed = subPath.closed;

    for (auto i = subPath.segments.size(); i-- > 0;)
    {
        const auto& segment = subPath.segments[i];
        const auto previous = i > 0 ? subPath.segments[i - 1].end : subPath.start;
        // A cubic swaps its control points, since the one nearest the old end now comes first; a
        // quadratic keeps its single one.
        result.segments.push_back ({ segment.order, segment.order == 3 ? segment.c2 : segment.c1, segment.c1, previous });
    }

    return result;
}

juce::Path pathOf (const SubPath& subPath)
{
    juce::Path path;
    addSubPath (path, subPath);
    return path;
}
} // namespace

void addArc (juce::Path& path, juce::Point<float> centre, float radiusX, float radiusY, float from, float to,
             bool startNewSubPath)
{
    const auto pointAt = [&] (double angle)
    {
        return juce::Point<float> ((float) (centre.x + radiusX * std::cos (angle)), (float) (centre.y + radiusY * std::sin (angle)));
    };
    // Derivative of pointAt by the angle, which gives the control points their direction.
    const auto tangentAt = [&] (double angle)
    {
        return juce::Point<double> (-radiusX * std::sin (angle), radiusY * std::cos (angle));
    };

    if (startNewSubPath)
        path.startNewSubPath (pointAt (from));
    else if (path.getCurrentPosition() != pointAt (from))
        path.lineTo (pointAt (from));

    constexpr double quarter = juce::MathConstants<double>::halfPi;
    constexpr double epsilon = 1.0e-9;
    const double direction = to >= from ? 1.0 : -1.0;

    for (double angle = from; (to - angle) * direction > epsilon;)
    {
        // Finds the next quarter turn in the direction of travel: 0.5 to 2.0 is split at about
        // 1.571. The epsilon counts an angle a hair short of a quarter as being on it, so a
        // rounded division cannot yield the same quarter again.
        double next = direction > 0 ? (std::floor (angle / quarter + epsilon) + 1.0) * quarter
                                    : (std::ceil (angle / quarter - epsilon) - 1.0) * quarter;
        if ((next - to) * direction > 0)
            next = to;

        // The standard cubic approximation of a circular arc, stretched onto the ellipse.
        const double k = 4.0 / 3.0 * std::tan ((next - angle) / 4.0);
        const auto start = pointAt (angle).toDouble();
        const auto end = pointAt (next).toDouble();
        path.cubicTo ((start + tangentAt (angle) * k).toFloat(), (end - tangentAt (next) * k).toFloat(), pointAt (next));
        angle = next;
    }
}

// Sums the cross products of successive points and halves the total. The unit square (0,0), (1,0),
// (1,1), (0,1) sums to 2 and gives +1, clockwise with y downwards. An empty path gives 0.
float signedArea (const juce::Path& path)
{
    double twiceArea = 0.0;
    juce::Point<float> first, last;
    bool started = false;

    // The iterator numbers the lines within each sub-path; 0 again means the next sub-path.
    for (juce::PathFlatteningIterator it (path); it.next();)
    {
        if (started && it.subPathIndex == 0)
            break;
        if (! started)
        {
            first = { it.x1, it.y1 };
            started = true;
        }
        twiceArea += (double) it.x1 * it.y2 - (double) it.x2 * it.y1;
        last = { it.x2, it.y2 };
    }

    // Adds the edge back to the start for an open sub-path; for a closed one both points coincide
    // and this adds nothing.
    twiceArea += (double) last.x * first.y - (double) first.x * last.y;
    return (float) (twiceArea * 0.5);
}

juce::Path reversed (const juce::Path& path)
{
    juce::Path result;
    for (const auto& subPath : subPathsOf (path))
        addSubPath (result, reversedSubPath (subPath));
    // A new path starts with the non-zero rule, so the source's rule has to be carried over.
    result.setUsingNonZeroWinding (path.isUsingNonZeroWinding());
    return result;
}

juce::Path wound (const juce::Path& pieces, bool clockwise)
{
    juce::Path result;
    // Each sub-path is measured alone because signedArea stops after the first one.
    for (const auto& subPath : subPathsOf (pieces))
        addSubPath (result, (signedArea (pathOf (subPath)) > 0) == clockwise ? subPath : reversedSubPath (subPath));
    return result;
}

// Reverses all sub-paths together or none, so holes keep running against the outer edge. Areas of
// -100 and +36 become +100 and -36.
juce::Path withOuterClockwise (const juce::Path& ring)
{
    float largest = 0.0f;
    for (const auto& subPath : subPathsOf (ring))
    {
        const auto area = signedArea (pathOf (subPath));
        if (std::abs (area) > std::abs (largest))
            largest = area;
    }

    return largest < 0.0f ? reversed (ring) : ring;
}

juce::Path joinedIntoOneOutline (const juce::Path& path)
{
    const auto subPaths = subPathsOf (path);
    juce::Path result;
    if (subPaths.empty())
        return result;

    const auto anchor = subPaths.front().start;
    const auto lineTo = [&result] (juce::Point<float> point)
    {
        // Leaves out zero-length lines, such as the one to the first sub-path's start, which is
        // the anchor itself.
        if (result.getCurrentPosition() != point)
            result.lineTo (point);
    };

    result.startNewSubPath (anchor);

    for (const auto& subPath : subPaths)
    {
        lineTo (subPath.start);
        for (const auto& segment : subPath.segments)
            addSegment (result, segment);
        // Draws the closing edge as a line, because closing the sub-path here would end the single
        // outline.
        lineTo (subPath.start);
        lineTo (anchor);
    }

    result.closeSubPath();
    return result;
}

juce::Path placedIn (juce::Path path, juce::Rectangle<float> bounds)
{
    // The false argument lets the two axes scale separately, which is needed to fill the rectangle
    // exactly.
    path.applyTransform (path.getTransformToScaleToFit (bounds, false));
    return path;
}
} // namespace QoPathGeometry
