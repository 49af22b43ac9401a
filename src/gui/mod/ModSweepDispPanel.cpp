/*
 * Draws a modulator level as a sweeping line, with two timers in control. The tick timer extends
 * the trace through updatePath(), while the watch timer calls watch(), which sets the trace's
 * visibility and hands the tick timer to QoPollTimers. The sweep is steered through sweepPos: once
 * it passes 0.99, the next level opens a new trace at the left edge.
 */
#include "gui/mod/ModSweepDispPanel.h"

#include "gui/base/QoPollTimers.h"

ModSweepDispPanel::ModSweepDispPanel (QoVorbel4_ColorTheme::ColourIndex unitColour)
    : traceColour (theme->colour[(size_t) unitColour].brighter (0.1f))
{
    addAndMakeVisible (layers);
    layers.toBack();
    addAndMakeVisible (traceLayer);
    traceLayer.setFill (juce::Colours::transparentBlack);
    startTimer (watchTimer, watchMs);
}

ModSweepDispPanel::~ModSweepDispPanel()
{
    stopTimer (tickTimer);
    stopTimer (watchTimer);
    layers.removeAllChildren();
}

void ModSweepDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    framePath.clear();
    framePath.addRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 2.0f);
    centrePath.clear();
    centrePath.addRectangle (1.0f, 0.5f * juce::jmax (h - 2.0f, 0.0f) + 0.5f, juce::jmax (w - 2.0f, 0.0f), 1.0f);

    const auto mx = juce::jmax (0.02f * w, 1.0f), my = juce::jmax (0.12f * h, 1.0f);
    plot = { mx, my, juce::jmax (w - 2.0f * mx, 0.0f), juce::jmax (h - 2.0f * my, 0.0f) };

    updatePath();
    // The trace still holds points in the old plot coordinates, so the next updatePath() call has
    // to start over in the new ones.
    restart = true;
    updateBgPath();
}

void ModSweepDispPanel::updatePath()
{
    const auto level = pollLevel();
    if (restart)
    {
        sweepPos = 2.0f;
        restart = false;
    }
    // Without a level sweepPos stays put, so a restart at 2.0 still takes effect when the first
    // level arrives.
    if (! level.has_value())
        return;

    // Level 1 is at the top: a height of 100 gives a plot from y 12, 76 high, so level 0.25 lands
    // at 12 + 76 × 0.75 = 69.
    const auto y = plot.getY() + plot.getHeight() * (1.0f - *level);
    sweepPos += sweepStep;
    if (sweepPos > 0.99f)
    {
        sweepPos = 0.0f;
        trace.clear();
        trace.startNewSubPath (plot.getX(), y);
    }
    else
    {
        trace.lineTo (plot.getX() + sweepPos * plot.getWidth(), y);
    }

    // Filling the open trace itself would shade an area, so its 1.5 wide stroke is turned into an
    // outline and that is filled.
    juce::Path outline;
    juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, trace);
    traceLayer.setFill (traceColour.brighter (0.1f));
    traceLayer.setPath (outline);
}

void ModSweepDispPanel::updateBgPath()
{
    layers.removeAllChildren();
    if (! framePath.isEmpty())
    {
        const bool centre = showsCentreLine();
        auto bg = framePath;
        if (centre)
            bg.addPath (centrePath);
        bgLayer.setFill (theme->colour[QoVorbel4_ColorTheme::controlBg]);
        bgLayer.setPath (bg);
        centreLayer.setFill (juce::Colour (0xff707070));
        centreLayer.setPath (centre ? centrePath : juce::Path());
    }
    layers.addAndMakeVisible (bgLayer);
    layers.addAndMakeVisible (centreLayer);
}

void ModSweepDispPanel::handleDispTimer()
{
    const bool wasTicking = isTimerRunning (tickTimer);
    watch();
    if (isTimerRunning (tickTimer))
    {
        // Ticking has just begun, and 1.1 forces a new sweep instead of a line joined across the
        // pause.
        if (! wasTicking)
            sweepPos = 1.1f;
        if (! isTimerRunning (watchTimer))
            startTimer (watchTimer, watchMs);
    }
}

void ModSweepDispPanel::watch()
{
    traceLayer.setVisible (isShowing() && isEnabled());
    QoPollTimers::runWhileShowing (*this, *this, { tickTimer }, tickMs);
}

void ModSweepDispPanel::timerCallback (int timerId)
{
    if (timerId == tickTimer)
        updatePath();
    else if (timerId == watchTimer)
        watch();
}
