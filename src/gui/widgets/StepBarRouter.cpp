/*
 * Keeps one bar as the holder of the current gesture and passes it the press, drag and release.
 * When a drag reaches another bar, the old one gets its mouseUp before the new one gets a
 * mouseDown, so neither slider sees overlapping gestures. The owner sets the drag row before the
 * first drag, since row and limits start at 0.
 */
#include "gui/widgets/StepBarRouter.h"

void StepBarRouter::setDragRow (int y, int lowestX, int highestX) noexcept
{
    rowY = y;
    minX = lowestX;
    maxX = highestX;
}

void StepBarRouter::release (const juce::MouseEvent& e)
{
    if (pressed != nullptr)
        pressed->mouseUp (e);
    pressed = nullptr;
}

void StepBarRouter::mouseDown (const juce::MouseEvent& e)
{
    release (e);
    pressed = findBar (e.getPosition());
    if (pressed != nullptr)
        pressed->mouseDown (e);
}

void StepBarRouter::mouseDrag (const juce::MouseEvent& e)
{
    const auto live = juce::ModifierKeys::getCurrentModifiersRealtime();
    if (live.isCtrlDown() || live.isRightButtonDown() || e.mods.isCtrlDown() || e.mods.isRightButtonDown())
        return;

    // The inner jmax keeps the upper limit from falling below the lower one, which jlimit
    // requires. With limits 5 and 200, a pointer at x = 300 still picks the bar at 200.
    auto* hit = findBar ({ juce::jlimit (minX, juce::jmax (minX, maxX), e.x), rowY });
    if (hit == nullptr)
        return;
    if (hit == pressed)
    {
        hit->mouseDrag (e);
        return;
    }
    release (e);
    hit->mouseDown (e);
    pressed = hit;
}

void StepBarRouter::mouseUp (const juce::MouseEvent& e)
{
    release (e);
}

void StepBarRouter::mouseExit (const juce::MouseEvent& e, juce::Slider* bars, int numBars)
{
    release (e);
    for (int i = 0; i < numBars; ++i)
    {
        bars[i].mouseUp (e);
        bars[i].mouseExit (e);
    }
}

void StepBarRouter::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    pressed = findBar (e.getPosition());
    if (pressed != nullptr)
        pressed->mouseDoubleClick (e);
}

void StepBarRouter::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    if (auto* hit = findBar (e.getPosition()))
    {
        pressed = hit;
        hit->mouseWheelMove (e, wheel);
    }
}
