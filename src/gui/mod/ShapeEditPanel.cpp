/*
 * Lets the user edit a shaper's curve by dragging breakpoints and curvature handles over a grid.
 * ctrlPoints and curveHandles are parallel lists: handle i bends the segment that starts at point
 * i, and the last one bends the segment to the right edge at the first point's level. A drag moves
 * a component's bounds, then derives pos or curve from them and redraws. Loading goes the other
 * way, from tree to pos and curve to bounds. Every redraw restarts a timer, and when it fires the
 * points go to the tree and the engine.
 */
#include "gui/mod/ShapeEditPanel.h"

#include "gui/mod/ShapeCurve.h"

#include <cmath>

namespace
{
int trunc (float x) { return (int) x; }

bool isRightOrCtrl (const juce::ModifierKeys& mods)
{
    // JUCE's popup test counts Ctrl only on macOS.
    return mods.isRightButtonDown() || mods.isCtrlDown();
}

void addHorizontal (juce::Path& p, float r, float y, float w) { p.addRectangle (r, y - 0.25f, w, 0.5f); }
void addVertical (juce::Path& p, float x, float r, float h) { p.addRectangle (x - 0.25f, r, 0.5f, h); }
} // namespace

ShapeEditPanel::ShapeEditPanel (ModDataHandler& data)
    : modData (data)
{
    fineGrid.setFill (juce::Colour (0xff333333));
    minorGrid.setFill (juce::Colour (0xff555555));
    majorGrid.setFill (juce::Colour (0xff909090));
    curvePath.setFill (theme->colour[QoVorbel4_ColorTheme::shaperColour].brighter (0.1f));
    for (auto* d : { &fineGrid, &minorGrid, &majorGrid, &curvePath })
    {
        addAndMakeVisible (*d);
        // The drawables cover the panel, so they must let the mouse through for clicks on empty
        // ground to reach it.
        d->setInterceptsMouseClicks (false, false);
    }
    startTimer (writeTimer, firstWriteMs);
}

ShapeEditPanel::~ShapeEditPanel()
{
    stopTimer (writeTimer);
    clearPoints();
}

juce::Point<float> ShapeEditPanel::centreOf (const juce::Component& c) const
{
    return { (float) c.getX() + (float) c.getWidth() / 2.0f, (float) c.getY() + (float) c.getHeight() / 2.0f };
}

juce::Point<float> ShapeEditPanel::positionAt (juce::Point<float> centre) const
{
    // Undoes the placing in resized: with margin 5 and W 200, a centre at x 105 gives 0.5. Level 1
    // is at the top. The minimum of 10 keeps the division valid in a tiny panel.
    const auto fx = (centre.x - margin) / juce::jmax (W, 10.0f);
    const auto fy = (centre.y - margin) / juce::jmax (H, 10.0f);
    return { fx < 0.0f ? 0.0f : juce::jmin (fx, 1.0f), fy < 0.0f ? 1.0f : 1.0f - juce::jmin (fy, 1.0f) };
}

//==============================================================================
void ShapeEditPanel::resized()
{
    // A height of 200 gives radius 6 and diameter 12. The edit area is inset by one radius on each
    // side, so a point centred on its border still fits in the panel.
    const auto r = juce::jmax (trunc ((float) getHeight() * 0.031f), 2);
    const auto d = 2 * r;
    pointRadius = (float) r;
    W = (float) juce::jmax (getWidth() - d, 0);
    H = (float) juce::jmax (getHeight() - d, 0);
    editArea = { (float) r, (float) r, W, H };
    margin = (float) r;
    // About a 1024th of W, so a curve across the whole width takes about 1024 samples at any size.
    pixelsPerSample = W * 0.00097656f;
    samplesPerPixel = 1.0f / juce::jmax (pixelsPerSample, 0.00001f);
    strokeWidth = juce::jmax ((float) r * 0.333333f, 1.0f);
    pointSize = { d, d };

    // Bounds are whole pixels, while pos keeps the exact value, so repeated resizing does not make
    // the points drift.
    for (auto& p : ctrlPoints)
        p->setBounds (trunc (p->pos.x * W), trunc ((1.0f - p->pos.y) * H), d, d);
    // A wide limit for all; setLimitArea narrows it for the one point that is pressed.
    const juce::Rectangle<int> limit (r, r, (int) W, (int) H);
    for (auto* list : { &ctrlPoints, &curveHandles })
        for (auto& p : *list)
            p->constrainer.limitArea = limit;

    // Leaving here keeps the former grids and curve, and starts no write, since updateDrawable is
    // not reached.
    if (W <= 10.0f || H <= 10.0f)
        return;

    juce::Path major, minor, fine;
    const auto x0 = (float) r, y0 = (float) r;
    for (int q = 0; q <= 4; ++q)
    {
        const auto f = (float) q / 4.0f;
        addHorizontal (major, x0, y0 + H * f, W);
        addVertical (major, x0 + W * f, y0, H);
    }
    for (int q = 0; q < 4; ++q)
        for (int j = 1; j <= 3; ++j)
        {
            const auto f = (float) q / 4.0f + (float) j / 16.0f;
            addHorizontal (minor, x0, y0 + H * f, W);
            addVertical (minor, x0 + W * f, y0, H);
        }
    // Fine lines are vertical only and stand at the 64ths that the other grids leave free: q 1, j
    // 2, m 3 gives 27/64.
    for (int q = 0; q < 4; ++q)
        for (int j = 0; j < 4; ++j)
            for (int m = 1; m <= 3; ++m)
                addVertical (fine, x0 + W * ((float) q / 4.0f + (float) j / 16.0f + (float) m / 64.0f), y0, H);
    majorGrid.setPath (major);
    minorGrid.setPath (minor);
    fineGrid.setPath (fine);

    // Comes after the points have their bounds, because updateDrawable takes the curve's corners
    // from the components' centres.
    updateCurvePoints();
    updateDrawable();
}

void ShapeEditPanel::updateCurvePoints()
{
    if (W <= 10.0f)
        return;

    const auto n = (int) ctrlPoints.size();
    const auto d = pointSize.getWidth();
    for (int i = 0; i < (int) curveHandles.size() && i < n; ++i)
    {
        const auto a = ctrlPoints[(size_t) i]->pos;
        const auto last = i == n - 1;
        // The last handle belongs to the closing segment, whose far end is the right edge at the
        // first point's level.
        const auto b = last ? juce::Point<float> (1.0f, ctrlPoints[0]->pos.y) : ctrlPoints[(size_t) i + 1]->pos;
        auto& handle = *curveHandles[(size_t) i];

        const auto left = trunc (W * a.x + 0.5f * W * std::abs (a.x - b.x));
        const auto span = H * std::abs (a.y - b.y);
        // The handle's height shows the curvature: 1 is at the level of a, 0 halfway, -1 at the
        // level of b. With H 200, a.y 0.25, b.y 0.75 and curve 0.5, span is 100 and off 25. The
        // segment rises, so offset is 75 from the top at 50, and the handle sits at 125, 25 pixels
        // from a's level at 150. updateControlPosFactorAtLocation is the inverse and must change
        // with this.
        const auto off = trunc ((1.0f - handle.curve) / 2.0f * span);
        const auto top = (1.0f - juce::jmax (a.y, b.y)) * H;
        const auto offset = a.y < b.y ? juce::jmax (trunc (span) - off, 0) : off;
        handle.setBounds (left, trunc (top + (float) offset), d, d);
    }
}

void ShapeEditPanel::sampleSegment (juce::Path& path, juce::Point<float> a, juce::Point<float> b, float k) const
{
    const auto dx = b.x - a.x;
    const auto n = juce::jlimit (4, 1024, trunc (dx * samplesPerPixel));
    const auto step = dx / (float) n;
    auto x = a.x;
    for (int j = 0; j < n; ++j)
    {
        const auto xs = juce::jmin (b.x, x);
        // A segment between half a pixel and one pixel wide is computed as one pixel wide; the
        // closing lineTo still ends it exactly at b.
        const auto y = ShapeCurve::levelAt (a.x, a.y, a.x + juce::jmax (dx, 1.0f), b.y, k, xs);
        path.lineTo (xs, juce::jlimit (editArea.getY(), editArea.getBottom(), (float) y));
        x += step;
    }
    path.lineTo (b);
}

void ShapeEditPanel::updateDrawable()
{
    const auto n = (int) ctrlPoints.size();
    // Both lists are indexed together below, so they must be equally long; otherwise the old curve
    // stays.
    if (n >= 2 && W > 20.0f && (int) curveHandles.size() == n)
    {
        juce::Path path;
        path.startNewSubPath (centreOf (*ctrlPoints[0]));
        for (int i = 0; i < n - 1; ++i)
        {
            const auto a = centreOf (*ctrlPoints[(size_t) i]);
            const auto b = centreOf (*ctrlPoints[(size_t) i + 1]);
            const auto k = ShapeCurve::shapedCurvature (curveHandles[(size_t) i]->curve);
            if (k == 0.0f || b.x - a.x < 0.5f)
                path.lineTo (b);
            else
                sampleSegment (path, a, b, k);
        }

        // The closing segment bends by its curvature as stored, without the shaping.
        const auto a = centreOf (*ctrlPoints[(size_t) n - 1]);
        const juce::Point<float> b (editArea.getRight(), centreOf (*ctrlPoints[0]).y);
        const auto c = curveHandles[(size_t) n - 1]->curve;
        if (c == 100.0f || b.x - a.x < 0.5f)
            path.lineTo (b);
        else
            sampleSegment (path, a, b, juce::jlimit (-1.0f, 1.0f, c));

        juce::Path stroked;
        juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::square).createStrokedPath (stroked, path);
        curvePath.setPath (stroked);
    }
    // Restarting on every redraw puts the write off until a drag has paused for writeDelayMs, so
    // the tree and the engine are not rewritten at each mouse move.
    startTimer (writeTimer, writeDelayMs);
}

void ShapeEditPanel::updateControlPosFactorAtLocation()
{
    if (draggedPoint == nullptr)
        return;

    if (draggedPoint->isCurveHandle)
    {
        const auto i = draggedPoint->index;
        const auto n = (int) ctrlPoints.size();
        if (i < 0 || i >= n)
            return;
        const auto yA = centreOf (*ctrlPoints[(size_t) i]).y;
        const auto yB = centreOf (*ctrlPoints[(size_t) (i + 1 < n ? i + 1 : 0)]).y;
        const auto yH = centreOf (*draggedPoint).y;
        const auto dist = yA - yB;
        // The share of the height between both ends, turned into 1 to -1: yA 150, yB 50 and yH 125
        // give 1 - 2 * 25 / 100 = 0.5. A level segment has no height to measure against, so its
        // curve becomes 0.
        draggedPoint->curve = dist == 0.0f ? 0.0f : 1.0f - 2.0f * std::abs (yH - yA) / std::abs (dist);
    }
    else
    {
        draggedPoint->pos = positionAt (centreOf (*draggedPoint));
    }
}

//==============================================================================
void ShapeEditPanel::setLimitArea (ShaperPathPoint& p)
{
    const auto ic = [] (const juce::Component& c) { return juce::Point<int> (c.getX() + c.getWidth() / 2, c.getY() + c.getHeight() / 2); };
    const auto area = juce::Rectangle<int> (juce::roundToInt (editArea.getX()), juce::roundToInt (editArea.getY()),
                                            juce::roundToInt (editArea.getWidth()), juce::roundToInt (editArea.getHeight()));
    const auto n = (int) ctrlPoints.size();
    const auto i = p.index;

    if (p.isCurveHandle)
    {
        const auto a = ic (*ctrlPoints[(size_t) i]);
        const auto b = i + 1 < n ? ic (*ctrlPoints[(size_t) i + 1]) : juce::Point<int> (area.getRight(), ic (*ctrlPoints[0]).y);
        // The handle may travel only between the levels of its segment's two ends, which keeps the
        // derived curve within -1 to 1.
        p.constrainer.limitArea = { a.x, juce::jmin (a.y, b.y), b.x - a.x, std::abs (a.y - b.y) };
    }
    else if (i == 0)
    {
        p.constrainer.limitArea = area;
    }
    else
    {
        const auto prev = ic (*ctrlPoints[(size_t) i - 1]).x;
        const auto right = i + 1 < n ? ic (*ctrlPoints[(size_t) i + 1]).x : area.getX() + area.getWidth();
        // Keeps the centre at least one pixel from both neighbours: prev 50 and right 100 allow 51
        // to 99. Points thus stay in x order, which the drawing and the search in addNewCtrlPoint
        // rely on. The 3 leaves a width of 1 when neighbours are close.
        p.constrainer.limitArea = { prev + 1, area.getY(), juce::jmax (right - prev, 3) - 2, area.getHeight() };
    }
}

void ShapeEditPanel::pointPressed (ShaperPathPoint& p, const juce::MouseEvent& e)
{
    if (isRightOrCtrl (juce::ModifierKeys::getCurrentModifiersRealtime()) || isRightOrCtrl (e.mods))
    {
        // Deleting destroys p, so neither this method nor its caller may use it afterwards.
        if (addMode == 1 && ! p.isCurveHandle)
            deleteCtrlPoint (p.index);
        return;
    }

    setLimitArea (p);
    // Must be set before mouseDown is called, which would otherwise take this for a press on empty
    // ground and start no drag.
    draggedPoint = &p;
    mouseDown (e.getEventRelativeTo (this));
}

void ShapeEditPanel::pointDoubleClicked (ShaperPathPoint& p)
{
    // addMode decides the gesture for both adding and deleting: double click in mode 0, right or
    // Ctrl click in mode 1. A handle cannot be deleted alone; it goes with its point.
    if (addMode == 0 && ! p.isCurveHandle)
        deleteCtrlPoint (p.index);
}

void ShapeEditPanel::mouseDown (const juce::MouseEvent& e)
{
    if (draggedPoint != nullptr)
        dragger.startDraggingComponent (draggedPoint, e.getEventRelativeTo (draggedPoint));
    else if (addMode == 1 && isRightOrCtrl (e.mods))
        addNewCtrlPoint (e.getPosition());
}

void ShapeEditPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedPoint == nullptr)
        return;

    dragger.dragComponent (draggedPoint, e.getEventRelativeTo (draggedPoint), &draggedPoint->constrainer);
    // The order matters: the dragger moves the bounds, this call derives pos or curve from them,
    // and the redraw uses both.
    updateControlPosFactorAtLocation();
    // Moving a point changes the segments on both sides, so the handles are placed afresh. A
    // dragged handle is itself the input and is left where the mouse put it.
    if (! draggedPoint->isCurveHandle)
        updateCurvePoints();
    updateDrawable();
}

void ShapeEditPanel::mouseUp (const juce::MouseEvent&)
{
    updateControlPosFactorAtLocation();
    draggedPoint = nullptr;
}

void ShapeEditPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (addMode == 0)
        addNewCtrlPoint (e.getPosition());
}

//==============================================================================
void ShapeEditPanel::addPoint (int index, juce::Point<float> pos, float curve)
{
    // The index must lie in 0 to the list size. Both lists grow at the same place and so stay
    // parallel, but later entries keep their old index and the new components are not yet shown: a
    // caller that inserts in the middle must call renumber.
    auto point = std::make_unique<ShaperPathPoint> (*this, index, pos, false, 0.0f);
    auto handle = std::make_unique<ShaperPathPoint> (*this, index, pos, true, curve);
    ctrlPoints.insert (ctrlPoints.begin() + index, std::move (point));
    curveHandles.insert (curveHandles.begin() + index, std::move (handle));
}

void ShapeEditPanel::renumber()
{
    for (size_t i = 0; i < ctrlPoints.size(); ++i)
        ctrlPoints[i]->index = curveHandles[i]->index = (int) i;
}

void ShapeEditPanel::addNewCtrlPoint (juce::Point<int> position)
{
    if (ctrlPoints.empty())
        return;

    int index = 0;
    // Finds the first point whose centre is right of the click: centres at 5, 105 and 205 and a
    // click at 150 give index 2. Index 0 would put the new point ahead of the first one and is
    // refused.
    while (index < (int) ctrlPoints.size()
           && ctrlPoints[(size_t) index]->getX() + ctrlPoints[(size_t) index]->getWidth() / 2 <= position.x)
        ++index;
    if (index == 0)
        return;

    addPoint (index, positionAt (position.toFloat()), 0.0f);
    auto& point = *ctrlPoints[(size_t) index];
    auto& handle = *curveHandles[(size_t) index];
    handle.pos = { 0.5f, 0.5f };
    for (auto* c : { &point, &handle })
    {
        addAndMakeVisible (*c);
        c->setMouseCursor (juce::MouseCursor::NoCursor);
    }
    draggedPoint = &point;
    renumber();
    // Gives the new components their bounds, places the handles again, redraws and so schedules
    // the write.
    resized();
}

void ShapeEditPanel::deleteCtrlPoint (int index)
{
    // The first point cannot be deleted, and two points always remain, the fewest that
    // updateDrawable draws.
    if (index <= 0 || ctrlPoints.size() < 3 || index >= (int) ctrlPoints.size())
        return;

    // The drag pointer may refer to the point about to be destroyed.
    draggedPoint = nullptr;
    ctrlPoints.erase (ctrlPoints.begin() + index);
    curveHandles.erase (curveHandles.begin() + index);
    renumber();
    resized();
}

void ShapeEditPanel::clearPoints()
{
    // draggedPoint does not own its target, so it is reset before the lists that do are emptied.
    draggedPoint = nullptr;
    curveHandles.clear();
    ctrlPoints.clear();
}

//==============================================================================
void ShapeEditPanel::timerCallback (int timerId)
{
    if (timerId != writeTimer)
        return;
    // Makes the timer fire once per edit; the next redraw starts it again.
    stopTimer (writeTimer);
    updateEditorTree();
}

void ShapeEditPanel::loadStateFromVt()
{
    // Six properties are two points, the least a curve needs; anything smaller is replaced by the
    // default shape.
    if (! editorTree.isValid() || editorTree.getNumProperties() < 6)
        initEditorVt();

    clearPoints();
    const auto count = editorTree.isValid() ? editorTree.getNumProperties() / 3 : 0;
    for (int n = 1; n <= count; ++n)
    {
        const auto first = n == 1;
        const auto read = [this] (const juce::String& name, double fallback)
        {
            const auto* v = editorTree.getPropertyPointer (name);
            return (float) (v != nullptr ? (double) *v : fallback);
        };
        const juce::Point<float> pos (read (keyX + juce::String (n), first ? 0.0 : 0.5),
                                      read (keyY + juce::String (n), first ? 1.0 : 0.5));
        addPoint (n - 1, pos, read (keyC + juce::String (n), 0.0));
    }

    for (auto* list : { &ctrlPoints, &curveHandles })
        for (auto& p : *list)
        {
            addAndMakeVisible (*p);
            p->setMouseCursor (juce::MouseCursor::NoCursor);
        }
    // The new components have no bounds until this call. Its redraw also starts the write timer,
    // so a loaded shape reaches the engine through updateEditorTree as well.
    resized();
}

void ShapeEditPanel::initEditorVt()
{
    writeShape (editorTree, keyX, keyY, keyC, { { 0.0f, 0.0f, 0.0f }, { 0.5f, 1.0f, 0.0f } });
}

void ShapeEditPanel::writeShape (juce::ValueTree& tree, const juce::String& keyX, const juce::String& keyY, const juce::String& keyC,
                                 const std::vector<ShaperPoint>& points)
{
    if (! tree.isValid())
        return;

    // Readers take a third of the property count as the number of points, so leftovers of a longer
    // shape would come back as extra points.
    tree.removeAllProperties (nullptr);
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto n = juce::String ((int) i + 1);
        tree.setProperty (keyX + n, (double) points[i].x, nullptr);
        tree.setProperty (keyY + n, (double) points[i].y, nullptr);
        tree.setProperty (keyC + n, (double) points[i].curve, nullptr);
    }
}

void ShapeEditPanel::updateEditorTree()
{
    const juce::ScopedLock lock (treeLock);

    if (editorTree.isValid())
        editorTree.removeAllProperties (nullptr);

    ShaperData::PointList points;
    for (size_t i = 0; i < ctrlPoints.size() && i < curveHandles.size(); ++i)
    {
        const auto n = juce::String ((int) i + 1);
        const auto c = curveHandles[i]->curve;
        const auto p = ctrlPoints[i]->pos;
        points.push_back ({ p.x, p.y, c });
        // An invalid tree is only skipped; the engine still receives the points below.
        if (editorTree.isValid())
        {
            editorTree.setProperty (keyC + n, (double) c, nullptr);
            editorTree.setProperty (keyX + n, (double) p.x, nullptr);
            editorTree.setProperty (keyY + n, (double) p.y, nullptr);
        }
    }
    modData.shapers[(size_t) juce::jlimit (0, 4, shaperIndex)].handOverPoints (points);
}

std::vector<ShaperPoint> ShapeEditPanel::randomShape (juce::Random& rnd)
{
    std::vector<ShaperPoint> points;
    const auto family = rnd.nextInt (3);

    if (family == 0)
    {
        // First kind: 4 to 32 evenly spaced points with random levels and curvatures. A count of 8
        // puts them at 0, 0.125 and so on up to 0.875.
        const auto count = 4 * (rnd.nextInt (8) + 1);
        for (int n = 1; n <= count; ++n)
        {
            const auto x = (float) (n - 1) / (float) count;
            const auto y = rnd.nextFloat();
            const auto c = (rnd.nextFloat() - 0.5f) * 2.0f;
            points.push_back ({ x, y, c });
        }
    }
    else if (family == 1)
    {
        // Second kind: 4 to 16 repeated teeth between 0 and a peak. Form 0 jumps up and falls,
        // form 1 rises and drops, form 2 rises and falls in equal halves. With R 4 each tooth is
        // 0.25 wide, and form 2 has its first peak at 0.125.
        const auto R = 4 * (rnd.nextInt (4) + 1);
        points.push_back ({ 0.0f, 0.0f, 0.0f });
        const auto bendOn = rnd.nextFloat() > 0.3f;
        const auto heightOn = rnd.nextFloat() > 0.3f;
        const auto form = rnd.nextInt (3);
        const auto s = 1.0f / (float) R;
        // Bends stay within -0.95 to 0.95.
        const auto bend = [&] { return bendOn ? (rnd.nextFloat() - 0.5f) * 1.9f : 0.0f; };
        auto x = 0.0f;
        for (int k = 0; k < R; ++k)
        {
            float cA = 0.0f;
            if (form == 1) x += s;
            else if (form == 2) { cA = bend(); x += s / 2.0f; }
            else cA = bend();
            const auto yA = heightOn ? 0.1f + 0.9f * rnd.nextFloat() : 1.0f;
            points.push_back ({ x, yA, cA });

            float cB = 0.0f;
            if (form == 0) x += s;
            else if (form == 1) cB = bend();
            else { x += s / 2.0f; cB = bend(); }
            // The last tooth needs no closing point, as the wrap segment already returns to the
            // first point's level, 0.
            if (k < R - 1)
                points.push_back ({ x, 0.0f, cB });
        }
    }
    else
    {
        // Third kind: flat steps, each made of two points at one level. M 8 gives L 2 and steps
        // from 0, 0.25 and 0.5, ending at 0.75.
        const auto M = 8 * (rnd.nextInt (8) + 1);
        const auto y0 = rnd.nextFloat();
        const auto L = M / 2 - 2;
        for (int k = 0; k <= L; ++k)
        {
            // The last step shares the first one's level, so the wrap segment after it is flat
            // too.
            const auto level = k == 0 || k == L ? y0 : rnd.nextFloat();
            points.push_back ({ (float) (2 * k) / (float) M, level, 0.0f });
            points.push_back ({ (float) (2 * (k + 1)) / (float) M, level, 0.0f });
        }
    }
    return points;
}

void ShapeEditPanel::randomize()
{
    clearPoints();
    random.setSeedRandomly();
    writeShape (editorTree, keyX, keyY, keyC, randomShape (random));
    loadStateFromVt();
    resized();
}

juce::String ShapeEditPanel::presetKey (const juce::String& name)
{
    // Lengthens the tail until it holds a character that is no digit, which drops the prefix and
    // keeps the whole number: "s_x12" tries "12", then returns "x12". A name of digits only, or of
    // one character, comes back whole.
    for (int len = 2; len <= name.length(); ++len)
    {
        const auto tail = name.getLastCharacters (len);
        if (! tail.containsOnly ("0123456789"))
            return tail;
    }
    return name;
}

std::unique_ptr<juce::XmlElement> ShapeEditPanel::getXmlStateForSaveingPreset (const juce::String& presetName) const
{
    // The short keys go into a separate tree, so the edited one keeps its full property names.
    juce::ValueTree preset ("editorvt");
    for (int i = 0; i < editorTree.getNumProperties(); ++i)
    {
        const auto name = editorTree.getPropertyName (i).toString();
        preset.setProperty (presetKey (name), editorTree.getProperty (name), nullptr);
    }

    auto xml = preset.createXml();
    // One attribute besides the 3n of the points: read back as properties, 3n + 1 divided by 3
    // still gives n points.
    xml->setAttribute ("presetname", presetName);
    return xml;
}
