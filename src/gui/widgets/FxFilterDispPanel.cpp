/*
 * Draws a filter curve from polled coefficients and turns mouse positions into knob values. Two
 * timers split the drawing: copyCoefficients takes a set and marks it dirty, and rebuildCurve
 * turns a dirty set into magnitudes, points and a stroked path, then places the handle. A third
 * timer rechecks whether the other two should run. A press or drag stores its position, which
 * handleAsyncUpdate writes to the enclosing panel's knobs; the handle itself is placed from the
 * model's values, not from the mouse.
 */
#include "gui/widgets/FxFilterDispPanel.h"

#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoPollTimers.h"

#include <algorithm>
#include <cmath>
#include <limits>

FxFilterDispPanel::FxFilterDispPanel (int unitTypeToUse, FxDataHandler& dataToUse)
    : unitType (juce::jlimit (0, 2, unitTypeToUse)),
      curveColour (theme->colour[QoVorbel4_ColorTheme::accent].brighter (1.9f)),
      frequencyTable ([] (float x) { return 20.0f * std::exp (7.003065f * x); }, 0.0f, 1.0f, 256),
      magnitudes ((size_t) numPoints),
      frequencies ((size_t) numPoints),
      data (dataToUse)
{
    centreLine.setFill (lineColour);
    curve.setFill (curveColour);
    handle.setFill (handleColour);
    for (auto* d : { &centreLine, &curve, &handle })
    {
        d->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (d);
    }
    startTimer (runCheckTimer, runCheckMs);
}

FxFilterDispPanel::~FxFilterDispPanel()
{
    const juce::ScopedLock held (lock);
    stopTimer (copyTimer);
    stopTimer (drawTimer);
    stopTimer (runCheckTimer);
    // Drops a knob write still queued by a press or drag.
    cancelPendingUpdate();
}

// The flag and coefficients are returned as references into the live model, while the two handle
// values are copies taken at the call. For the biquad, filter types above 3 put gain on the
// vertical axis instead of Q.
FxFilterDispPanel::Source FxFilterDispPanel::readModel() const
{
    switch (unitType)
    {
        case 0:
        {
            const auto& r = data.biquad;
            return { r.dispChanged, r.dispCoefs, r.cutoff.value, r.filterType > 3 ? r.gain.value : r.q.value };
        }
        case 1:
            return { data.ladder.dispChanged, data.ladder.dispCoefs, data.ladder.cutoff.value, data.ladder.resonance.value };
        default:
            return { data.filterDl.dispChanged, data.filterDl.dispCoefs, data.filterDl.filterCenter.value,
                     data.filterDl.filterWidth.value };
    }
}

juce::Path FxFilterDispPanel::outlined (const juce::Path& path) const
{
    juce::Path stroked;
    juce::PathStrokeType (strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroked, path);
    return stroked;
}

void FxFilterDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::Path line;
    if (unitType != 2)
        line.addRectangle (0.0f, 0.5f * h - 0.5f, w, 1.0f);
    centreLine.setPath (line);

    area = { 0.0f, 0.0f, w, h };
    strokeThickness = juce::jlimit (1.0f, 2.0f, 0.025f * h);
    // Only the size matters here; drawPosCircle works out the position.
    handleRect = { 0.0f, 0.0f, 0.15f * h, 0.15f * h };
}

void FxFilterDispPanel::applyRunRule()
{
    QoPollTimers::runWhileShowing (*this, *this, { copyTimer, drawTimer }, pollMs);
}

void FxFilterDispPanel::timerCallback (int timerId)
{
    // JUCE does not call visibilityChanged when an ancestor is hidden or shown, so this periodic
    // check catches those cases.
    if (timerId == runCheckTimer)
        applyRunRule();
    else if (timerId == copyTimer)
        copyCoefficients();
    else if (timerId == drawTimer && dirty)
        rebuildCurve();
}

void FxFilterDispPanel::copyCoefficients()
{
    const auto source = readModel();
    if (! source.ready.load())
        return;
    coefficientSet = source.coefs;
    dirty = true;
}

void FxFilterDispPanel::rebuildCurve()
{
    dirty = false;
    const juce::ScopedLock held (lock);

    // The table maps 0 .. 1 exponentially to 20 Hz .. 22 kHz, which spaces the points evenly on a
    // logarithmic axis; the middle lies near 663 Hz.
    for (int k = 0; k < numPoints; ++k)
        frequencies[(size_t) k] = (double) frequencyTable.processSample ((float) k * pointStep);

    // A set with a0 of 0 or anything not finite has no response: every point is left out
    // (the coefficients class would divide by a0).
    const bool usable = coefficientSet[3] != 0.0f
                        && std::all_of (coefficientSet.begin(), coefficientSet.end(), [] (float c) { return std::isfinite (c); });
    if (usable)
    {
        const auto& c = coefficientSet;
        coefficients = new juce::dsp::IIR::Coefficients<float> (c[0], c[1], c[2], c[3], c[4], c[5]);
        coefficients->getMagnitudeForFrequencyArray (frequencies.data(), magnitudes.data(), (size_t) numPoints, displayRate);
    }
    else
    {
        // NaN makes the loop below skip every point, which leaves an empty curve.
        std::fill (magnitudes.begin(), magnitudes.end(), std::numeric_limits<double>::quiet_NaN());
    }

    const double scale = unitType == 2 ? 0.75 : 0.58332;
    const auto wInner = (double) juce::jmax (getWidth() - 2, 0);
    const auto hInner = (double) juce::jmax (getHeight() - 2, 0);

    curveLine.clear();
    bool inRun = false;
    for (int k = 0; k < numPoints; ++k)
    {
        const double magnitude = magnitudes[(size_t) k];
        if (! std::isfinite (magnitude))
        {
            inRun = false;
            continue;
        }

        const double m = juce::jmin (magnitude, 23.9);
        // 0.063096 is -24 dB, so quieter values, including a magnitude of 0, never reach the
        // logarithm.
        const double level = m < 0.063096 ? -24.0 : juce::jmax (-24.0, 20.0 * std::log10 (m));
        // Unity gain is 0 dB, giving n = 24 * 1.8 / 48 + 0.1 = 1. With the scale 0.58332 its y is
        // 0.5 of the height, right on the centre line; the filter delay's 0.75 puts it at 0.3. The
        // -24 dB floor gives n = 0.1 and, at 0.58332, y = 1.13 heights, below the visible area.
        const double n = juce::jmin ((level + 24.0) * 1.8 / 48.0 + 0.1, 1.69);
        const juce::Point<float> p ((float) (wInner * k / (numPoints - 1)), (float) (hInner * (1.0 - scale * n) * 1.2));
        // A new sub-path after a gap keeps the curve from bridging the points left out.
        if (inRun)
            curveLine.lineTo (p);
        else
            curveLine.startNewSubPath (p);
        inRun = true;
    }

    curve.setPath (outlined (curveLine));
    drawPosCircle();
}

void FxFilterDispPanel::drawPosCircle()
{
    if (area.isEmpty())
        return;

    const auto source = readModel();
    // Screen y grows downwards, so the value is inverted. In a 200 by 100 panel with a 15-pixel
    // handle, values 0.5 and 1 give the corner (92.5, -7.5), which constrainedWithin moves to
    // (92.5, 0) to keep the handle whole.
    const float u = source.handleX, v = 1.0f - source.handleY;
    const auto size = handleRect.getWidth();
    handleRect = juce::Rectangle<float> (area.getWidth() * u - size * 0.5f, area.getHeight() * v - size * 0.5f, size, size)
                     .constrainedWithin (area);

    juce::Path circle;
    circle.addEllipse (handleRect);
    const bool filled = isMouseButtonDown() || hover;
    handle.setPath (filled ? circle : outlined (circle));
}

void FxFilterDispPanel::enablementChanged()
{
    const bool on = isEnabled();
    // The centre line stays visible when the display is disabled.
    curve.setVisible (on);
    handle.setVisible (on);
    applyRunRule();
}

void FxFilterDispPanel::visibilityChanged()
{
    applyRunRule();
}

void FxFilterDispPanel::parentHierarchyChanged()
{
    applyRunRule();
}

void FxFilterDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const bool over = handleRect.contains (e.position);
    // Redraws only when the pointer crosses the handle's edge, not on every move.
    if (over == hover)
        return;
    hover = over;
    drawPosCircle();
}

void FxFilterDispPanel::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    drawPosCircle();
}

void FxFilterDispPanel::mouseDown (const juce::MouseEvent& e)
{
    mousePosition = e.position;
    // Triggers that arrive before the callback runs merge into one, so a fast drag writes its
    // latest position once.
    triggerAsyncUpdate();
}

void FxFilterDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    mousePosition = e.position;
    triggerAsyncUpdate();
}

void FxFilterDispPanel::mouseUp (const juce::MouseEvent&)
{
    drawPosCircle();
}

void FxFilterDispPanel::handleAsyncUpdate()
{
    if (area.isEmpty())
        return;

    auto* panel = findParentComponentOfClass<QoFilterDispContext>();
    if (panel == nullptr)
        return;

    // The empty-area test above keeps these divisions valid, and clamping lets a drag leave the
    // panel. In a 200 by 100 area, the point (50, 25) gives u = 0.25 and v = 0.75.
    const double u = juce::jlimit (0.0, 1.0, (double) (mousePosition.x / area.getWidth()));
    const double v = 1.0 - juce::jlimit (0.0, 1.0, (double) (mousePosition.y / area.getHeight()));
    // Uses the same threshold as readModel does for the biquad, so a drag writes the quantity the
    // handle displays; the two must change together.
    const int vertical = panel->getFilterModeIndex() > 3 ? 2 : 1;

    if (auto* cutoff = panel->getKnobAfterCutoff (0))
        cutoff->setValue (u, juce::sendNotification);
    if (auto* other = panel->getKnobAfterCutoff (vertical))
        other->setValue (v, juce::sendNotification);
}
