/*
 * Draws the response of the dual filters and lets their handles be dragged. The copy timer moves
 * engine coefficients into coefCopy and sets needsRedraw, and the draw timer turns them into curve
 * paths. Handles work the other way: a drag moves the component, the pause timer waits for rest,
 * and the async update writes the knobs of the surrounding panel. Knob changes come back through
 * setCfResoVal, which ignores them during a drag. draggedHandle marks a drag in progress;
 * activeIndex outlives it, so the last write still finds its filter.
 */
#include "gui/filter/Filter_DualDispPanel.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "gui/base/QoPollTimers.h"
#include "gui/filter/FilterResponseCurve.h"
#include "gui/filter/FilterSectionEngine.h"
#include "gui/filter/Filter_DualPanel.h"

Filter_DualDispPanel::Filter_DualDispPanel (FilterEngineData& data)
    : engineData (data)
{
    for (auto& curve : curves)
    {
        addAndMakeVisible (curve);
        // The curves lie over the display and would otherwise take presses meant for it.
        curve.setInterceptsMouseClicks (false, false);
    }

    for (int i = 0; i < 2; ++i)
    {
        handles[(size_t) i] = std::make_unique<DualDispPosComp> (i);
        addAndMakeVisible (*handles[(size_t) i]);
        handles[(size_t) i]->setHandleColour (filterColours[(size_t) i]);
    }

    startTimer (runCheckTimer, runCheckMs);
    // Whatever the engine posted before the editor opened is drawn too.
    firstCopy.start (firstCopyMs, [this] { copyCoefficients (false); });
}

Filter_DualDispPanel::~Filter_DualDispPanel()
{
    cancelPendingUpdate();
    for (auto id : { copyTimer, drawTimer, runCheckTimer, dragPauseTimer })
        stopTimer (id);
}

bool Filter_DualDispPanel::isFilterOn (int filterIndex) const noexcept
{
    // Power is read from the engine's data, not from the panel's button.
    return filterIndex == 0 ? engineData.dualF1.power : engineData.dualF2.power;
}

void Filter_DualDispPanel::copyCoefficients (bool onlyNew)
{
    auto* section = FilterSectionEngine::find (*this);
    if (section == nullptr)
        return;

    auto& display = section->getDualDisplay();
    std::vector<float> coefs;
    // With onlyNew false the function goes on even when nothing new was posted and takes the last
    // shown set instead, which gives a newly opened editor its first curves.
    if (! display.takeShown (coefs) && onlyNew)
        return;
    if (! onlyNew)
        coefs = display.getShown();

    coefCopy = std::move (coefs);
    needsRedraw = true;
}

void Filter_DualDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case runCheckTimer: QoPollTimers::runWhileShowing (*this, *this, { copyTimer, drawTimer }, pollMs); break;
        case copyTimer: copyCoefficients (true); break;
        case drawTimer: rebuildCurves(); break;
        case dragPauseTimer:
            // Stopping the timer here makes it fire once per pause rather than every 10 ms.
            stopTimer (dragPauseTimer);
            triggerAsyncUpdate();
            break;
        default: break;
    }
}

void Filter_DualDispPanel::rebuildCurves()
{
    if (! needsRedraw)
        return;
    needsRedraw = false;

    // Five floats or fewer hold no filter: both curves stay as they are.
    if (coefCopy.size() <= 5)
        return;

    const auto w = (float) juce::jmax (getWidth() - 2, 0);
    const auto h = (float) juce::jmax (getHeight() - 2, 0);
    const auto draw = [this, w, h] (int k, const float* coefs, juce::Colour colour) {
        auto& curve = curves[(size_t) k];
        curve.setFill (colour);
        curve.setPath (FilterResponseCurve::build (coefs, w, h, strokeWidth));
    };

    // Twelve floats are two sets of six, filter 1 first.
    if (coefCopy.size() == 12)
    {
        draw (0, coefCopy.data(), filterColours[0]);
        draw (1, coefCopy.data() + 6, filterColours[1]);
        return;
    }

    // One filter drawn; a seventh float above 0.5 says it is filter 2.
    curves[1].setPath ({});
    const auto second = coefCopy.size() > 6 && coefCopy[6] > 0.5f;
    // A lone filter is drawn by curves[0] even when it is filter 2, so only the fill tells them
    // apart: seven floats ending in 1.0 give one pale yellow curve.
    draw (0, coefCopy.data(), filterColours[second ? 1 : 0]);
}

void Filter_DualDispPanel::pressHandle (DualDispPosComp& handle, const juce::MouseEvent& e)
{
    activeIndex = handle.id;
    // Must be set before mouseDown, which uses it to tell a press on a handle from one on the bare
    // display.
    draggedHandle = &handle;
    mouseDown (e);
}

void Filter_DualDispPanel::mouseDown (const juce::MouseEvent& e)
{
    if (draggedHandle != nullptr)
    {
        dragger.startDraggingComponent (draggedHandle, e.getEventRelativeTo (draggedHandle));
        return;
    }
    // With -1, handleAsyncUpdate returns without writing a knob.
    activeIndex = -1;
}

void Filter_DualDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedHandle == nullptr)
        return;

    dragger.dragComponent (draggedHandle, e.getEventRelativeTo (draggedHandle), &draggedHandle->constrainer);
    // Each movement restarts the countdown, so the knobs are written once the pointer has rested
    // for 10 ms.
    startTimer (dragPauseTimer, dragPauseMs);
}

void Filter_DualDispPanel::mouseUp (const juce::MouseEvent&)
{
    // Restarted on release so that the final position is written even when the button goes up
    // straight after a movement.
    if (draggedHandle != nullptr)
        startTimer (dragPauseTimer, dragPauseMs);
    draggedHandle = nullptr;
}

void Filter_DualDispPanel::handleAsyncUpdate()
{
    if (getWidth() <= 0 || getHeight() <= 0 || activeIndex < 0)
        return;

    auto* panel = findParentComponentOfClass<Filter_DualPanel>();
    if (panel == nullptr)
        return;

    const auto& handle = *handles[(size_t) activeIndex];
    const auto s = (float) handle.getWidth();
    // A handle's left edge can travel only the display's width less its own. In a display 213 wide
    // and 100 high the handle is 13 wide, so x = 50 gives a cutoff of 50 / 200 = 0.25. Vertically
    // the travel is 87, and y = 87 gives resonance 0 because the axis points up.
    const auto spanX = dragArea.getWidth() - s;
    const auto spanY = dragArea.getHeight() - s;
    // A display no larger than its handle leaves no travel to read a value from.
    if (spanX <= 0.0f || spanY <= 0.0f)
        return;

    const auto cutoff = juce::jlimit (0.0f, 1.0f, (float) handle.getX() / spanX);
    const auto reso = 1.0f - juce::jlimit (0.0f, 1.0f, (float) handle.getY() / spanY);
    panel->getKnob (4 * activeIndex).valueSlider.setValue (cutoff, juce::sendNotification);
    panel->getKnob (4 * activeIndex + 1).valueSlider.setValue (reso, juce::sendNotification);
}

void Filter_DualDispPanel::setCfResoVal (juce::Point<float> cfReso, int filterIndex)
{
    const auto s = handleRect.getWidth();
    // During a drag the knob writes come back here; moving the handle then would pull it away from
    // the pointer.
    if (draggedHandle != nullptr || s <= 0.0f || filterIndex < 0 || filterIndex > 1)
        return;

    auto& handle = *handles[(size_t) filterIndex];
    const auto on = isFilterOn (filterIndex);
    handle.setVisible (on && isEnabled());
    if (! on)
        return;

    handleRect.setPosition (cfReso.x * juce::jmax (0.0f, dragArea.getWidth() - s),
                            (1.0f - cfReso.y) * juce::jmax (0.0f, dragArea.getHeight() - s));
    handle.setBounds (handleRect.toNearestInt());
}

void Filter_DualDispPanel::enablementChanged()
{
    const auto on = isEnabled();
    for (auto& curve : curves)
        curve.setVisible (on);
    for (int i = 0; i < 2; ++i)
        handles[(size_t) i]->setVisible (on && isFilterOn (i));
    // Run at once, so that the timers follow the new state without waiting for the 600 ms check.
    QoPollTimers::runWhileShowing (*this, *this, { copyTimer, drawTimer }, pollMs);
}

void Filter_DualDispPanel::resized()
{
    dragArea = getLocalBounds().toFloat();
    strokeWidth = juce::jlimit (1.0f, 1.5f, 0.007f * (float) getHeight());

    const auto s = 0.13f * (float) getHeight();
    handleRect = { 0.0f, 0.0f, s, s };
    const auto allowed = getLocalBounds();
    for (auto& handle : handles)
    {
        // This gives the handles their size but puts both in the top left corner; the panel has to
        // send their values again through setCfResoVal afterwards.
        handle->setBounds (handleRect.toNearestInt());
        handle->constrainer.setAllowedArea (allowed);
    }
    needsRedraw = true;
}
