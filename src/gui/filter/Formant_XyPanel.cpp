/*
 * Turns pad positions into X and Y values and back, and shows where the engine is. A drag runs
 * from startDrag through mouseDrag and mouseUp into takeDraggedPosition, which stores the point's
 * normPos and starts the write timer; that timer then sets the centre panel's knobs. Their changes
 * come back through setXyFactor, which is ignored while draggedPoint is set, so a late knob value
 * can't pull the point from under the mouse. The engine circle has its own path, polled from the
 * filter unit.
 */
#include "gui/filter/Formant_XyPanel.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterSectionEngine.h"
#include "gui/filter/Formant_CenterPanel.h"

Formant_XyPanel::Formant_XyPanel()
{
    addAndMakeVisible (gridDrawable);
    gridDrawable.setFill (juce::Colour (0xff808080));
    gridDrawable.toBack();
    addAndMakeVisible (modDrawable);
    modDrawable.setFill (juce::Colour (0xff776028));
    addAndMakeVisible (controlPoint);
    startTimer (pollTimer, pollMs);
    // The poll redraws only for a new snapshot; this one call also shows a position that was there
    // before the panel.
    startCall.start (startDelayMs, [this] { takeEnginePosition(); });
}

Formant_XyPanel::~Formant_XyPanel()
{
    stopTimer (writeTimer);
    stopTimer (pollTimer);
}

void Formant_XyPanel::setXyFactor (juce::Point<float> p)
{
    if (draggedPoint != nullptr)
        return;
    const auto m = padMargin;
    // Y is flipped because pixels count downwards. In a 200 by 200 panel the margin is 12 and the
    // field 176, so p = (0.5, 0.75) gives the centre (100, 56) and, with a point 24 wide, the
    // corner (88, 44).
    const int cx = (int) (m + p.x * padArea.getWidth()), cy = (int) (m + (1.0f - p.y) * padArea.getHeight());
    controlPoint.setTopLeftPosition (cx - controlPoint.getWidth() / 2, cy - controlPoint.getHeight() / 2);
    controlPoint.normPos = p;
}

void Formant_XyPanel::takeEnginePosition()
{
    if (auto* unit = FilterSectionEngine::find (*this))
    {
        auto& display = unit->getFormantDisplay();
        display.refresh();
        modPos = { display.getShown().x, display.getShown().y };
    }
    updateXyModPos();
}

void Formant_XyPanel::updateXyModPos()
{
    const auto m = padMargin;
    const juce::Point<float> centre (m + modPos.x * padArea.getWidth(), m + (1.0f - modPos.y) * padArea.getHeight());
    juce::Path dot;
    dot.addEllipse (juce::Rectangle<float> (modDotSize.x, modDotSize.y).withCentre (centre));
    modDrawable.setPath (dot);
}

void Formant_XyPanel::startDrag (XyControlPoint& point, const juce::MouseEvent& e)
{
    // Set before mouseDown, which does nothing without a dragged point; a press on the empty field
    // therefore moves nothing.
    draggedPoint = &point;
    mouseDown (e);
}

void Formant_XyPanel::mouseDown (const juce::MouseEvent& e)
{
    if (draggedPoint != nullptr)
        dragger.startDraggingComponent (draggedPoint, e);
}

void Formant_XyPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedPoint == nullptr)
        return;
    dragger.dragComponent (draggedPoint, e, &draggedPoint->constrainer);
    takeDraggedPosition();
}

void Formant_XyPanel::mouseUp (const juce::MouseEvent&)
{
    // The last position is taken before the pointer is cleared, because takeDraggedPosition
    // dereferences it.
    if (draggedPoint != nullptr)
        takeDraggedPosition();
    draggedPoint = nullptr;
}

void Formant_XyPanel::takeDraggedPosition()
{
    const auto b = draggedPoint->getBoundsInParent().toFloat();
    const auto m = padMargin;
    const auto cx = b.getCentreX() - m, cy = b.getCentreY() - m;
    // The reverse of setXyFactor: a centre at (100, 56) with margin 12 and field 176 gives (0.5,
    // 0.75). The floor of 10 keeps a collapsed field from dividing by zero.
    draggedPoint->normPos = { juce::jlimit (0.0f, 1.0f, cx / juce::jmax (padArea.getWidth(), 10.0f)),
                              juce::jlimit (0.0f, 1.0f, 1.0f - cy / juce::jmax (padArea.getHeight(), 10.0f)) };
    // Starting a running timer resets its count, so a steady drag keeps putting the write off.
    startTimer (writeTimer, writeDelayMs);
}

void Formant_XyPanel::timerCallback (int timerId)
{
    if (timerId == pollTimer)
    {
        if (auto* unit = FilterSectionEngine::find (*this))
        {
            FormantXySnapshot shown;
            if (unit->getFormantDisplay().takeShown (shown))
            {
                modPos = { shown.x, shown.y };
                updateXyModPos();
            }
        }
        return;
    }
    if (timerId != writeTimer)
        return;
    // Stopped at once, so each pause in a drag writes a single time.
    stopTimer (writeTimer);
    if (auto* centre = findParentComponentOfClass<Formant_CenterPanel>())
    {
        // Read from controlPoint, as draggedPoint is already null when the write follows a
        // release.
        const auto p = controlPoint.normPos;
        centre->getKnob (Formant_CenterPanel::x).valueSlider.setValue (juce::jlimit (0.0f, 1.0f, p.x), juce::sendNotificationAsync);
        centre->getKnob (Formant_CenterPanel::y).valueSlider.setValue (juce::jlimit (0.0f, 1.0f, p.y), juce::sendNotificationAsync);
    }
}

void Formant_XyPanel::enablementChanged()
{
    const auto on = isEnabled();
    controlPoint.setVisible (on);
    modDrawable.setVisible (on);
}

void Formant_XyPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    const int m = juce::jmax ((int) (0.064f * (float) W), 2);
    padMargin = (float) m;
    const int aw = juce::jmax (W - 2 * m, 0), ah = juce::jmax (H - 2 * m, 0);
    padArea = { (float) m, (float) m, (float) aw, (float) ah };
    // The point is 2m square: keeping it within the pad grown by m keeps its centre on the pad.
    controlPoint.constrainer.setAllowedArea ({ 0, 0, aw + 2 * m, ah + 2 * m });
    // The margin and half the point's size are both m and cancel out, so the corner is simply the
    // share of the field.
    controlPoint.setBounds ((int) (controlPoint.normPos.x * (float) aw), (int) ((1.0f - controlPoint.normPos.y) * (float) ah),
                            2 * m, 2 * m);
    modDotSize = { (float) m, (float) m };

    juce::Path grid;
    grid.addLineSegment ({ 0.0f, 0.5f * (float) H, (float) W, 0.5f * (float) H }, 0.5f);
    grid.addLineSegment ({ 0.5f * (float) W, 0.0f, 0.5f * (float) W, (float) H }, 0.5f);
    grid.addRectangle (padArea);
    gridDrawable.setPath (FilterPanelStyle::strokeOutline (grid, 0.5f));
    updateXyModPos();
}
