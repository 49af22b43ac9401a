/*
 * Couples mouse input on the pad to two number boxes and draws both the set point and the live
 * output. A press or drag stores the position and queues an update; handleAsyncUpdate() converts
 * it and writes X and Y to the boxes of the enclosing Mod_XyPanel. The set-point circle is drawn
 * from the data model, not from the mouse, while dotTimer moves the output dot and watchTimer
 * re-checks whether that should go on.
 */
#include "gui/mod/XyDispPanel.h"

#include "gui/base/QoPollTimers.h"
#include "gui/mod/Mod_XyPanel.h"

XyDispPanel::XyDispPanel (ModDataHandler& d, int index)
    : data (d), xyIndex (juce::jlimit (0, (int) d.xy.size() - 1, index))
{
    const auto point = theme->colour[QoVorbel4_ColorTheme::xyColour].brighter (0.1f);
    addAndMakeVisible (bgComposite);
    bgComposite.toBack();
    // Mouse events must pass through the drawables to the pad, whose own handlers do the hit
    // testing.
    bgComposite.setInterceptsMouseClicks (false, false);
    for (auto* d : { &outputDot, &posCircle })
    {
        addAndMakeVisible (d);
        d->setInterceptsMouseClicks (false, false);
    }
    outputDot.setFill (point.darker (2.0f));
    posCircle.setFill (point);
    startTimer (watchTimer, watchMs);
}

XyDispPanel::~XyDispPanel()
{
    stopTimer (dotTimer);
    stopTimer (watchTimer);
    bgComposite.removeAllChildren();
    // Drops a position still queued by mouseDown(), so that handleAsyncUpdate() is not called on a
    // panel being destroyed.
    cancelPendingUpdate();
}

void XyDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    circleSize = 0.16f * h;
    padArea = { 0.0f, 0.0f, w, h };
    circleRect = { 0.0f, 0.0f, circleSize, circleSize };

    framePath.clear();
    framePath.addRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 2.0f);
    crossPath.clear();
    crossPath.addRectangle (1.0f, 0.5f * (h - 2.0f) + 0.5f, w - 2.0f, 1.0f);
    crossPath.addRectangle (1.0f + 0.5f * (w - 2.0f) - 0.25f, 1.0f, 0.5f, h - 2.0f);

    updatePath();

    bgComposite.removeAllChildren();
    if (! framePath.isEmpty())
    {
        frameDrawable.setFill (theme->colour[QoVorbel4_ColorTheme::controlBg]);
        frameDrawable.setPath (framePath);
        crossDrawable.setFill (juce::Colour (0xff505050));
        crossDrawable.setPath (crossPath);
    }
    bgComposite.addAndMakeVisible (frameDrawable);
    bgComposite.addAndMakeVisible (crossDrawable);
    drawPosCircle();
}

juce::Path XyDispPanel::circleAt (float x, float y, juce::Point<float>* unclamped) const
{
    const auto w = padArea.getWidth(), h = padArea.getHeight(), s = circleSize;
    // The centre maps y upwards. In a 200 by 100 pad with a circle of 16, (1, 1) gives the
    // top-left (192, -8), and the ellipse is then moved in to (184, 0).
    const auto topLeft = juce::Point<float> (x * w, (1.0f - y) * h) - juce::Point<float> (0.5f * s, 0.5f * s);
    if (unclamped != nullptr)
        *unclamped = topLeft;
    juce::Path p;
    p.addEllipse (juce::jlimit (0.0f, juce::jmax (w - s, 0.0f), topLeft.x), juce::jlimit (0.0f, juce::jmax (h - s, 0.0f), topLeft.y),
                  juce::jmin (s, w), juce::jmin (s, h));
    return p;
}

void XyDispPanel::drawPosCircle()
{
    if (padArea.getWidth() <= 0.0f || padArea.getHeight() <= 0.0f || ! isEnabled())
        return;

    const auto& r = data.xy[(size_t) xyIndex];
    juce::Point<float> topLeft;
    auto circle = circleAt (r.x.value, r.y.value, &topLeft);
    // circleRect, the hover area, takes the unclamped corner, so at the pad's edge it differs from
    // the drawn circle.
    circleRect.setPosition (topLeft);

    if (! (isMouseButtonDown() || isHovered))
    {
        juce::Path ring;
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (ring, circle);
        circle = ring;
    }
    posCircle.setPath (circle);
}

void XyDispPanel::updatePath()
{
    const auto& r = data.xy[(size_t) xyIndex];
    const auto dx = r.dispX.load (std::memory_order_relaxed), dy = r.dispY.load (std::memory_order_relaxed);
    if (dx != lastDispX || dy != lastDispY)
    {
        lastDispX = dx;
        lastDispY = dy;
        dotNeedsUpdate = true;
    }
    // The flag stays set once the output has first differed from (0, 0), so later calls also
    // redraw the dot for a new pad size. Until then the dot has no path.
    if (dotNeedsUpdate)
        outputDot.setPath (circleAt (lastDispX, lastDispY));
}

void XyDispPanel::handleDispTimer()
{
    watch (true);
    if (isShowing() && isEnabled() && ! isTimerRunning (watchTimer))
        startTimer (watchTimer, watchMs);
}

void XyDispPanel::watch (bool andCircle)
{
    const bool active = isShowing() && isEnabled();
    outputDot.setVisible (active);
    // The watch timer passes false and leaves the circle's visibility alone; the component
    // callbacks pass true.
    if (andCircle)
        posCircle.setVisible (active);
    QoPollTimers::runWhileShowing (*this, *this, { dotTimer }, dotMs);
}

void XyDispPanel::timerCallback (int timerId)
{
    if (timerId == dotTimer)
        updatePath();
    else if (timerId == watchTimer)
        watch (false);
}

void XyDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const bool over = circleRect.contains (e.getPosition().toFloat());
    if (over != isHovered)
    {
        isHovered = over;
        drawPosCircle();
    }
}

void XyDispPanel::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    drawPosCircle();
}

void XyDispPanel::mouseDown (const juce::MouseEvent& e)
{
    mousePos = e.getPosition().toFloat();
    // Pending updates are merged, so a fast drag writes the latest position instead of each one
    // passed on the way.
    triggerAsyncUpdate();
}

void XyDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    mouseDown (e);
}

void XyDispPanel::mouseUp (const juce::MouseEvent&)
{
    drawPosCircle();
}

void XyDispPanel::handleAsyncUpdate()
{
    auto* unit = findParentComponentOfClass<Mod_XyPanel>();
    if (padArea.getWidth() <= 0.0f || padArea.getHeight() <= 0.0f || unit == nullptr)
        return;

    const auto fx = mousePos.x / padArea.getWidth(), fy = mousePos.y / padArea.getHeight();
    // A drag may leave the pad, so both fractions are held to 0 to 1 and y is flipped: in a 200 by
    // 100 pad, (250, 25) gives x 1 and y 0.75.
    const auto x = fx < 0.0f ? 0.0f : juce::jmin (fx, 1.0f);
    const auto y = fy < 0.0f ? 1.0f : 1.0f - juce::jmin (fy, 1.0f);
    unit->numboxPanel.knob (0).valueSlider.setValue (x, juce::sendNotificationSync);
    unit->numboxPanel.knob (1).valueSlider.setValue (y, juce::sendNotificationSync);
}
