/*
 * Shows a filter response curve and a draggable marker, both fed by polling. One timer copies the
 * posted coefficients and raises needsRedraw, a second rebuilds the paths when that flag is set,
 * and a third starts or stops the other two. Presses and drags only store a position, which the
 * async callback writes to the parent editor's knobs. The marker is placed from the values in
 * engineData, not from the mouse.
 */
#include "gui/filter/Filter_SvfDispPanel.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "gui/base/QoPollTimers.h"
#include "gui/filter/Filter_SvfPanel.h"
#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterResponseCurve.h"
#include "gui/filter/FilterSectionEngine.h"

#include <algorithm>

Filter_SvfDispPanel::Filter_SvfDispPanel (FilterEngineData& data)
    : engineData (data)
{
    curvePath.setFill (curveColour);
    circlePath.setFill (markerColour);
    for (auto* d : { &curvePath, &circlePath })
    {
        addAndMakeVisible (*d);
        // Without this the paths would take the mouse events that fall on them, and the panel's
        // own handlers would miss them.
        d->setInterceptsMouseClicks (false, false);
    }

    startTimer (runCheckTimer, runCheckMs);
    // Whatever the engine posted before the editor opened is drawn too.
    firstCopy.start (firstCopyMs, [this] { copyCoefficients (false); });
}

Filter_SvfDispPanel::~Filter_SvfDispPanel()
{
    // A knob write still pending must not reach a panel that is being destroyed, and the timers
    // stop before the members they use go away.
    cancelPendingUpdate();
    for (auto id : { copyTimer, drawTimer, runCheckTimer })
        stopTimer (id);
}

void Filter_SvfDispPanel::copyCoefficients (bool onlyNew)
{
    // The section is looked up on each call, so while there is none a tick simply copies nothing.
    auto* section = FilterSectionEngine::find (*this);
    if (section == nullptr)
        return;

    auto& display = section->getSvfDisplay();
    SvfDisplayCoefs coefs {};
    if (onlyNew)
    {
        if (! display.takeShown (coefs))
            return;
    }
    else
    {
        // The result is ignored here: getShown overwrites coefs either way, so a set that is not
        // new is accepted too.
        display.takeShown (coefs);
        coefs = display.getShown();
        // All zero: the engine has posted nothing yet.
        if (std::all_of (coefs.begin(), coefs.end(), [] (float c) { return c == 0.0f; }))
            return;
    }

    displayCoefficients.assign (coefs.begin(), coefs.end());
    needsRedraw = true;
}

void Filter_SvfDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case runCheckTimer: QoPollTimers::runWhileShowing (*this, *this, { copyTimer, drawTimer }, pollMs); break;
        case copyTimer: copyCoefficients (true); break;
        case drawTimer: rebuildCurve(); break;
        default: break;
    }
}

void Filter_SvfDispPanel::rebuildCurve()
{
    if (! needsRedraw)
        return;
    // Cleared before the size check, so a list that is too short is not tried again until a copy,
    // a resize or a request raises the flag.
    needsRedraw = false;

    // A list too short to draw keeps the last curve.
    if (displayCoefficients.size() < 6)
        return;

    const auto w = (float) juce::jmax (getWidth() - 2, 0);
    const auto h = (float) juce::jmax (getHeight() - 2, 0);
    curvePath.setPath (FilterResponseCurve::build (displayCoefficients.data(), w, h, lineThickness));
    drawPosCircle();
}

void Filter_SvfDispPanel::drawPosCircle()
{
    if (areaBounds.getWidth() <= 0.0f || areaBounds.getHeight() <= 0.0f)
        return;

    const auto d = circleBounds.getWidth();
    const auto w = areaBounds.getWidth(), h = areaBounds.getHeight();
    const auto cut = engineData.svfCutoff.value;
    const auto reso = engineData.svfReso.value;
    // Centres the marker on the values, with resonance inverted because y grows downwards. In a
    // 400 by 200 area d is 20, so cutoff 0.25 and resonance 0.75 give the corner (90, 40) and the
    // centre (100, 50).
    circleBounds.setPosition (cut * w - 0.5f * d, (1.0f - reso) * h - 0.5f * d);

    const auto sw = juce::jmin (d, w), sh = juce::jmin (d, h);
    // Only the drawn shape is pushed back inside the area: with d at 20, cutoff 0 puts
    // circleBounds at x -10 but the shape at 0.
    const auto x = juce::jlimit (areaBounds.getX(), areaBounds.getX() + juce::jmax (w - d, 0.0f), circleBounds.getX());
    const auto y = juce::jlimit (areaBounds.getY(), areaBounds.getY() + juce::jmax (h - d, 0.0f), circleBounds.getY());

    juce::Path disc;
    disc.addEllipse (x, y, sw, sh);
    if (! isMouseButtonDown() && ! hover)
        disc = FilterPanelStyle::strokeOutline (disc, lineThickness);
    circlePath.setPath (disc);
}

void Filter_SvfDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition().toFloat();
    const auto over = circleBounds.contains (p);
    // The path is rebuilt only when the pointer enters or leaves the marker, not on every move.
    if (over != hover)
    {
        hover = over;
        drawPosCircle();
    }
}

void Filter_SvfDispPanel::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    drawPosCircle();
}

void Filter_SvfDispPanel::mouseDown (const juce::MouseEvent& e)
{
    mousePos = e.position;
    // Updates triggered before the message loop delivers one are merged, so a fast drag writes
    // just its latest position.
    triggerAsyncUpdate();
}

void Filter_SvfDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    mousePos = e.position;
    triggerAsyncUpdate();
}

void Filter_SvfDispPanel::mouseUp (const juce::MouseEvent&)
{
    drawPosCircle();
}

void Filter_SvfDispPanel::handleAsyncUpdate()
{
    if (areaBounds.getWidth() <= 0.0f || areaBounds.getHeight() <= 0.0f)
        return;

    auto* panel = findParentComponentOfClass<Filter_SvfPanel>();
    if (panel == nullptr)
        return;

    // Drags beyond the edges are clamped to 0..1. In a 400 by 200 area the point (100, 50) sets
    // cutoff 0.25 and resonance 0.75. The notification lets the sliders' listeners follow.
    panel->getKnob (Filter_SvfPanel::cutoff).valueSlider.setValue (
        juce::jlimit (0.0, 1.0, (double) (mousePos.x / areaBounds.getWidth())), juce::sendNotification);
    panel->getKnob (Filter_SvfPanel::reso).valueSlider.setValue (
        1.0 - juce::jlimit (0.0, 1.0, (double) (mousePos.y / areaBounds.getHeight())), juce::sendNotification);
}

void Filter_SvfDispPanel::enablementChanged()
{
    const auto on = isEnabled();
    curvePath.setVisible (on);
    circlePath.setVisible (on);
    // Applied at once instead of waiting up to 600 ms for the next run check.
    QoPollTimers::runWhileShowing (*this, *this, { copyTimer, drawTimer }, pollMs);
}

void Filter_SvfDispPanel::resized()
{
    areaBounds = getLocalBounds().toFloat();
    const auto t = 0.007f * areaBounds.getHeight();
    // 0.7 % of the height, held to 1..1.5 pixels: height 100 gives 1, 200 gives 1.4 and 300 gives
    // 1.5.
    lineThickness = t < 1.0f ? 1.0f : juce::jmin (t, 1.5f);
    const auto d = 0.1f * areaBounds.getHeight();
    circleBounds = { 0.0f, 0.0f, d, d };
    // The curve and marker still fit the old size until the next draw tick rebuilds them.
    needsRedraw = true;
}
