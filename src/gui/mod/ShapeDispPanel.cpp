/*
 * Draws a shaper's breakpoints as a small picture and passes the same points to the engine.
 * loadStateFromTree reads the tree into two lists, one with levels turned over for drawing and one
 * with levels as stored for the shaper's record. resized derives the inner area, sampling density
 * and stroke width, which the path builders need, before it calls them. Both paths are built as
 * stroke outlines, since the drawables only fill.
 */
#include "gui/mod/ShapeDispPanel.h"

#include "gui/mod/ShapeCurve.h"
#include "gui/mod/ShapeEditPanel.h"

namespace
{
constexpr float displayMarginFactor = 0.07f;
constexpr float displayStrokeFactor = 0.02f;
constexpr float displaySamplesAcross = 256.0f;

juce::Path shapeOutline (const juce::Path& path, float thickness)
{
    juce::Path outline;
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, path);
    return outline;
}

/** A stored number, whether the tree holds it as a number or (read from a file) as text. */
float storedNumber (const juce::ValueTree& tree, const juce::String& name, double fallback)
{
    // The fallback serves a missing property only; text that is no number reads as 0.
    const auto* v = tree.getPropertyPointer (name);
    return (float) (v != nullptr ? v->toString().getDoubleValue() : fallback);
}
} // namespace

ShapeDispPanel::ShapeDispPanel (int index, ModDataHandler& data)
    : shaperIndex (juce::jlimit (0, (int) data.shapers.size() - 1, index)), modData (data)
{
    random.setSeedRandomly();

    addAndMakeVisible (frameDrawable);
    frameDrawable.setFill (juce::Colour (0xff505050));
    addAndMakeVisible (curveDrawable);
    curveDrawable.setFill (theme->colour[QoVorbel4_ColorTheme::shaperColour].brighter (0.2f));
    setInterceptsMouseClicks (false, false);
}

ShapeDispPanel::~ShapeDispPanel() = default;

void ShapeDispPanel::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto m = displayMarginFactor * H;
    const auto w = juce::jmax (W - 2.0f * m, 0.0f), h = juce::jmax (H - 2.0f * m, 0.0f);
    innerArea = { m, m, w, h };
    // Aims at 256 samples over the full width: 512 pixels give 0.5 samples per pixel.
    samplesPerPixel = 1.0f / juce::jmax (w / displaySamplesAcross, 0.00001f);
    strokeThickness = juce::jlimit (1.0f, 10.0f, displayStrokeFactor * h);
    updateBgPath();
    updateShapePath();
}

void ShapeDispPanel::enablementChanged()
{
    // Only the curve disappears; the frame stays visible in a disabled panel.
    curveDrawable.setVisible (isEnabled());
}

void ShapeDispPanel::updateBgPath()
{
    const auto [x, y, w, h] = std::tuple (innerArea.getX(), innerArea.getY(), innerArea.getWidth(), innerArea.getHeight());
    juce::Path path;
    if (modData.shapers[(size_t) shaperIndex].bipolar)
    {
        juce::Path centre;
        centre.addLineSegment ({ x, y + h / 2.0f - 0.25f, x + w, y + h / 2.0f - 0.25f }, 0.5f);
        path.addPath (centre);
    }
    path.addRectangle (x, y, w, h);
    frameDrawable.setPath (shapeOutline (path, 0.5f));
}

void ShapeDispPanel::addSegment (juce::Path& path, juce::Point<float> a, juce::Point<float> b, float k, float width,
                                 int maxSamples) const
{
    // A width of 100 at 0.5 samples per pixel gives 50 samples; a very narrow segment still gets
    // 4.
    const auto n = juce::jlimit (4, maxSamples, (int) (width * samplesPerPixel));
    const auto step = width / (float) n;
    const auto h = innerArea.getHeight();
    auto x = a.x;
    for (int j = 0; j < n; ++j, x += step)
    {
        // For the first segment the width is measured from the edge and can exceed b.x - a.x, so
        // samples beyond b are held at b.
        const auto sx = juce::jlimit (a.x, b.x, x);
        const auto sy = ShapeCurve::levelAt (a.x, a.y, b.x, b.y, k, sx);
        path.lineTo (sx, juce::jlimit (0.0f, h, (float) sy));
    }
    path.lineTo (b);
}

void ShapeDispPanel::updateShapePath()
{
    const auto w = innerArea.getWidth(), h = innerArea.getHeight();
    if (w <= 10.0f || points.size() < 2)
        return;

    const auto at = [w, h] (const DrawnPoint& p) { return juce::Point<float> (p.x * w, p.yDown * h); };
    juce::Path path;
    path.startNewSubPath (at (points.front()));
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        const auto a = at (points[i]), b = at (points[i + 1]);
        const auto k = ShapeCurve::shapedCurvature (points[i].c);
        // The first point stands at position 0, so the first segment is measured from the edge.
        const auto width = i == 0 ? b.x : b.x - a.x;
        // The a.x >= b.x case draws jumps between points at one position, and keeps the bounds of
        // the jlimit in addSegment in order.
        if (k == 0.0f || width < 0.5f || a.x >= b.x)
            path.lineTo (b);
        else
            addSegment (path, a, b, k, width, 512);
    }

    // The wrap segment runs from the last point to the right edge at the first point's level,
    // bent by the last point's curvature itself.
    const auto last = at (points.back());
    const juce::Point<float> end (w, at (points.front()).y);
    // A stored curvature of 0.25 bends this segment by 0.25, but any other segment by 0.156.
    const auto c = points.back().c;
    if (c == 0.0f || last.x >= end.x)
        path.lineTo (end);
    else
        addSegment (path, last, end, c, end.x - last.x, 1024);

    // The points were placed relative to the inner area's corner, so the margin is added once,
    // here, before stroking.
    path.applyTransform (juce::AffineTransform::translation (innerArea.getX(), innerArea.getY()));
    curveDrawable.setPath (shapeOutline (path, strokeThickness).createPathWithRoundedCorners (2.0f));
}

void ShapeDispPanel::loadStateFromTree()
{
    // On an invalid tree initEditorVt does nothing: count is then 0, the old curve stays on screen
    // and the engine receives an empty list.
    if (! editorVt.isValid() || editorVt.getNumProperties() < 6)
        initEditorVt();

    points.clear();
    // Each point takes three properties, so 7 properties give 2 points; the engine's maximum caps
    // the rest.
    const auto count = editorVt.isValid() ? juce::jmin (editorVt.getNumProperties() / 3, ShaperData::maxPoints) : 0;
    ShaperData::PointList played;
    for (int n = 1; n <= count; ++n)
    {
        const auto first = n == 1;
        const ShaperPoint p { juce::jlimit (0.0f, 1.0f, storedNumber (editorVt, xKey + juce::String (n), first ? 0.0 : 0.5)),
                              juce::jlimit (0.0f, 1.0f, storedNumber (editorVt, yKey + juce::String (n), first ? 0.0 : 1.0)),
                              juce::jlimit (-1.0f, 1.0f, storedNumber (editorVt, curveKey + juce::String (n), 0.0)) };
        // The drawn level counts down from the top: a stored y of 0.25 is drawn at 0.75, while the
        // engine gets 0.25.
        points.push_back ({ p.x, 1.0f - p.y, p.curve });
        played.push_back (p);
    }
    updateShapePath();
    modData.shapers[(size_t) shaperIndex].handOverPoints (played);
}

void ShapeDispPanel::initEditorVt()
{
    // Two points make a triangle: up to 1 at the middle, then the wrap segment falls back to the
    // first point's level at the right edge.
    ShapeEditPanel::writeShape (editorVt, xKey, yKey, curveKey, { { 0.0f, 0.0f, 0.0f }, { 0.5f, 1.0f, 0.0f } });
}

void ShapeDispPanel::randomize()
{
    random.setSeedRandomly();
    ShapeEditPanel::writeShape (editorVt, xKey, yKey, curveKey, ShapeEditPanel::randomShape (random));
    // writeShape changes the tree alone; this reload brings the new shape to the picture and the
    // engine.
    loadStateFromTree();
}
