/*
 * Draws a sine through a folding function at the drive the engine publishes. A slow timer decides
 * whether the panel can be seen and starts or stops a fast one, which redraws only when the drive
 * has changed. lastDrive links the two halves: it must be written before createShapePath, because
 * curveLine reads it.
 */
#include "gui/fx/FX_WavefolderPnl.h"

#include "gui/fx/FxValueText.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
const FX_CurvePanelBase::Unit wavefolder { ".fxfd", "FOLDDIST", 0.8f, 1.1f, FX_WavefolderPnl::driveText, 0.0f };
} // namespace

juce::String FX_WavefolderPnl::driveText (double v)
{
    return FxValueText::number ((double) (int) (100.0 * v));
}

float FX_WavefolderPnl::fold (float x) noexcept
{
    const float half = x / 2.0f;
    const float sign = x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f;
    // Twice the distance from half to its nearest whole number: 1.5 gives 0.75, which is 0.25 from
    // 1, so 0.5.
    return 2.0f * sign * std::abs (half - std::round (half));
}

FX_WavefolderPnl::FX_WavefolderPnl (int id, FxDataHandler& fxDataToUse) : FX_CurvePanelBase (id, fxDataToUse, wavefolder)
{
    // Polling itself begins at an activity tick that finds the panel visible.
    startTimer (activityTimer, activityMs);
}

FX_WavefolderPnl::~FX_WavefolderPnl()
{
    stopTimer (pollTimer);
    stopTimer (activityTimer);
}

void FX_WavefolderPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    FX_CurvePanelBase::prepareParams (rackTree, attacher);
    lastDrive = publishedDrive();
    createShapePath();
}

float FX_WavefolderPnl::publishedDrive() const noexcept
{
    // Relaxed order is enough for a single number that guards no other data.
    return fxData.wavefolder.dispDrive.load (std::memory_order_relaxed);
}

void FX_WavefolderPnl::timerCallback (int timerId)
{
    if (timerId == activityTimer)
    {
        const bool seen = isShowing() && isEnabled() && ! minimizeButton.getToggleState();
        // Starts only when idle, since starting a running timer would restart its interval.
        if (seen && ! isTimerRunning (pollTimer))
            startTimer (pollTimer, pollMs);
        else if (! seen)
            stopTimer (pollTimer);
    }
    else if (timerId == pollTimer)
    {
        const auto drive = publishedDrive();
        if (drive != lastDrive)
        {
            lastDrive = drive;
            createShapePath();
        }
    }
}

juce::Path FX_WavefolderPnl::curveLine (juce::Rectangle<float> r) const
{
    // One sine cycle of amplitude g, s from −3 to 3 over 128 points, folded.
    const float g = 7.1f * lastDrive + 0.9f;
    juce::Path line;
    float t = 0.0f;
    for (int k = 0; k < 128; ++k, t += 1.0f / 127.0f)
    {
        const float s = (t - 0.5f) * 6.0f;
        // With drive from 0 to 1, g runs from 0.9 to 8, inside the table's ±8.1; s stays within
        // ±pi, where the sine approximation holds.
        const float v = foldTable.processSample (-g * juce::dsp::FastMathApproximations::sin (s));
        const juce::Point<float> p (r.getX() + s * r.getWidth(), r.getHeight() * v);
        if (k == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);
    }
    return line;
}
