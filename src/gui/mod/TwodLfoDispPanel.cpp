/*
 * Draws background, crosshair and figure into a back layer and moves a dot above it. resized()
 * sets margin and area, on which the figure and dot paths both depend. dotTimer redraws the dot,
 * while the slower watchTimer keeps re-checking whether dotTimer should run; the figure changes
 * only when updateBaseShapePath() is called.
 */
#include "gui/mod/TwodLfoDispPanel.h"

#include "gui/base/QoPollTimers.h"

TwodLfoDispPanel::TwodLfoDispPanel (int index, ModDataHandler& d)
    : unitIndex (juce::jlimit (0, (int) d.twodLfo.size() - 1, index)),
      data (d),
      figureColour (theme->colour[QoVorbel4_ColorTheme::twodLfoColour].brighter (0.1f))
{
    addAndMakeVisible (backLayer);
    backLayer.toBack();
    addAndMakeVisible (dotDrawable);
    dotDrawable.setFill (juce::Colour (0xffd0d0d0));
    startTimer (watchTimer, watchMs);
}

TwodLfoDispPanel::~TwodLfoDispPanel()
{
    stopTimer (dotTimer);
    stopTimer (watchTimer);
    // The drawables are declared after backLayer and so are destroyed before it; they are detached
    // while all of them still exist.
    backLayer.removeAllChildren();
}

void TwodLfoDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::Path bg;
    bg.addRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 2.0f);
    bgDrawable.setFill (theme->colour[QoVorbel4_ColorTheme::controlBg]);
    bgDrawable.setPath (bg);

    // The margin doubles as the dot's radius, so a dot at an output of -1 or 1 just reaches the
    // edge of the panel.
    margin = 0.05f * h < 1.0f ? 1.0f : juce::jmin (0.05f * h, 20.0f);
    area = { margin, margin, juce::jmax (w - 2.0f * margin, 0.0f), juce::jmax (h - 2.0f * margin, 0.0f) };

    juce::Path cross;
    cross.addRectangle (margin, margin + 0.5f * area.getHeight() - 0.5f, area.getWidth(), 1.0f);
    cross.addRectangle (margin + 0.5f * area.getWidth() - 0.25f, margin, 0.5f, area.getHeight());
    crossDrawable.setFill (juce::Colour (0xff555555));
    crossDrawable.setPath (cross);

    backLayer.removeAllChildren();
    for (auto* d : { &bgDrawable, &crossDrawable, &figureDrawable })
        backLayer.addAndMakeVisible (d);
    updateBaseShapePath();
}

void TwodLfoDispPanel::updateBaseShapePath()
{
    juce::Path figure;
    if (isEnabled())
    {
        const auto& r = record();
        shapes->createShapePath (figure, r.shape, area, margin, r.shapeAmount.value, r.size.value);
        const auto thickness = juce::jlimit (1.0f, 2.0f, 0.02f * area.getHeight());
        // The line is turned into its own filled outline so that setFill() below colours it; JUCE
        // lets source and destination be the same path.
        juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (figure, figure);
    }
    figureDrawable.setFill (figureColour);
    figureDrawable.setPath (figure);
}

void TwodLfoDispPanel::updateCirclePath()
{
    if (! isEnabled())
    {
        dotDrawable.setPath ({});
        return;
    }
    const auto& r = record();
    const auto x = r.dispX.load (std::memory_order_relaxed), y = r.dispY.load (std::memory_order_relaxed);
    // Outputs from -1 to 1 are mapped onto area, with y upwards: for margin 5 and a 90 by 90 area,
    // (0.5, 1) puts the centre at (72.5, 5).
    const auto cx = margin + (0.5f * x + 0.5f) * area.getWidth();
    const auto cy = margin + (1.0f - (0.5f * y + 0.5f)) * area.getHeight();
    juce::Path dot;
    dot.addEllipse (cx - margin, cy - margin, 2.0f * margin, 2.0f * margin);
    dotDrawable.setPath (dot);
}

void TwodLfoDispPanel::handleDispTimer()
{
    QoPollTimers::runWhileShowing (*this, *this, { dotTimer }, dotMs);
    if (isTimerRunning (dotTimer) && ! isTimerRunning (watchTimer))
        startTimer (watchTimer, watchMs);
}

void TwodLfoDispPanel::enablementChanged()
{
    // Both paths are rebuilt at once, so disabling blanks the figure and the dot without waiting
    // for a timer tick.
    handleDispTimer();
    updateBaseShapePath();
    updateCirclePath();
}

void TwodLfoDispPanel::timerCallback (int timerId)
{
    if (timerId == dotTimer)
        updateCirclePath();
    else if (timerId == watchTimer)
        QoPollTimers::runWhileShowing (*this, *this, { dotTimer }, dotMs);
}
