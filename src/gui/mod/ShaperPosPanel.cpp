/*
 * Polls a shaper's phase and shows it as a bar. A slow timer keeps checking whether the panel is
 * active and thereby governs the faster one, which reads the phase and rebuilds the bar's path.
 */
#include "gui/mod/ShaperPosPanel.h"

#include "gui/base/QoPollTimers.h"

ShaperPosPanel::ShaperPosPanel (ModDataHandler& model, int index)
    : shaperIndex (juce::jlimit (0, 4, index)), data (model)
{
    bar.setFill (juce::Colour (0xffa0a0a0));
    addAndMakeVisible (bar);
    startTimer (checkTimer, checkMs);
}

ShaperPosPanel::~ShaperPosPanel()
{
    stopTimer (refreshTimer);
    stopTimer (checkTimer);
}

void ShaperPosPanel::resized()
{
    barArea = { 1.0f, 1.0f, (float) juce::jmax (getWidth(), 2) - 2.0f, (float) juce::jmax (getHeight(), 2) - 2.0f };
}

void ShaperPosPanel::checkActivity()
{
    QoPollTimers::runWhileShowing (*this, *this, { refreshTimer }, refreshMs);
}

juce::Path ShaperPosPanel::barPath (juce::Rectangle<float> area, float pos)
{
    const auto w = pos * area.getWidth();
    juce::Path p;
    // A phase of 0.25 in a 200-pixel area gives 50 pixels. NaN and negative widths become 0; there
    // is no upper limit, so callers must keep pos within 1.
    p.addRectangle (area.getX(), area.getY(), std::isnan (w) ? 0.0f : juce::jmax (0.0f, w), area.getHeight());
    return p;
}

void ShaperPosPanel::timerCallback (int timerId)
{
    if (timerId == checkTimer)
    {
        checkActivity();
        // Hides the bar whenever refreshing has stopped, so no outdated phase stays visible.
        bar.setVisible (isTimerRunning (refreshTimer));
        return;
    }
    if (timerId != refreshTimer)
        return;

    // Built here: the path is one rectangle, far cheaper than starting a thread for it.
    const auto pos = data.shapers[(size_t) shaperIndex].dispValue.load (std::memory_order_relaxed);
    if (pos == lastPosition)
        return;
    lastPosition = pos;
    bar.setPath (barPath (barArea, pos));
}
