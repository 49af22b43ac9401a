#include "gui/fx/TrePanWaveDispPanel.h"

#include "gui/base/QoPollTimers.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
constexpr float trePanPi = 3.1415927f;
/** 126/127: one table step short of a cycle, so that each ramp jumps within one step. */
constexpr float trePanRampShift = 0.992126f;

float trePanRamp (float u) { return 1.0f - 2.0f * std::fmod (2.0f * (u - 0.5f) * 0.5f + 0.5f, 1.0f); }
} // namespace

TrePanWaveDispPanel::TrePanWaveDispPanel (const juce::Button& minimise, FxDataHandler& fxDataToRead)
    : fxData (fxDataToRead), minimiseButton (minimise)
{
    setInterceptsMouseClicks (false, false);

    waveTables[0].initialise ([] (float x) { return std::sin (-trePanPi * 2.0f * (x - 0.5f)); }, 0.0f, 1.0f, numPoints);
    waveTables[1].initialise ([] (float x)
    { return 1.0f - 4.0f * std::abs (std::fmod (2.0f * (x - 0.5f) * 0.5f + 0.5f, 1.0f) - 0.5f); }, 0.0f, 1.0f, numPoints);
    waveTables[2].initialise ([] (float x) { return trePanRamp (std::fmod (x + trePanRampShift, 1.0f)); }, 0.0f, 1.0f, numPoints);
    waveTables[3].initialise ([] (float x) { return trePanRamp (std::fmod (1.0f - x + trePanRampShift, 1.0f)); }, 0.0f, 1.0f, numPoints);

    // The watchdog runs while the display exists: hidden by the unit's power or disabled, the
    // display has no hierarchy change to wake it when it shows again.
    startTimer (watchdogTimer, watchdogMs);
}

TrePanWaveDispPanel::~TrePanWaveDispPanel()
{
    for (int id : { pollTimer, redrawTimer, echoTimer, watchdogTimer })
        stopTimer (id);
}

float TrePanWaveDispPanel::waveAt (int waveform, float phase) const noexcept
{
    // The record holds the stored index truncated, not clamped.
    return waveTables[(size_t) juce::jlimit (0, 3, waveform)].processSampleUnchecked (phase);
}

float TrePanWaveDispPanel::warp (float v, float s) noexcept
{
    return v * (1.0f + s) / (1.0f + s * (2.0f * std::abs (v) - 1.0f));
}

bool TrePanWaveDispPanel::isActive() const
{
    return isShowing() && isEnabled() && ! minimiseButton.getToggleState();
}

void TrePanWaveDispPanel::followActiveCondition()
{
    QoPollTimers::runWhileShowing (*this, *this, { pollTimer, redrawTimer }, pollMs, ! minimiseButton.getToggleState());
}

void TrePanWaveDispPanel::parentHierarchyChanged()
{
    followActiveCondition();
    if (isActive())
        return;

    // Drawn anew from the current settings at the next paint, with or without audio running.
    offsetCurve.clear();
    baseCurve.clear();
    rebuildRequested = true;
    stopTimer (echoTimer);
}

void TrePanWaveDispPanel::visibilityChanged()
{
    followActiveCondition();
}

void TrePanWaveDispPanel::enablementChanged()
{
    followActiveCondition();
    repaint();
}

void TrePanWaveDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case pollTimer:
            // A flag the engine raises between the read and the clear only delays the next redraw.
            if (fxData.trePan.dispTrigger.exchange (false, std::memory_order_relaxed))
            {
                dataChanged = true;
                repaintPending = true;
                startTimer (echoTimer, echoMs);
            }
            break;

        case redrawTimer:
            if (dataChanged)
            {
                dataChanged = false;
                rebuildRequested = true;
                repaint();
            }
            break;

        case echoTimer:
            stopTimer (echoTimer);
            if (repaintPending)
            {
                repaintPending = false;
                repaint();
            }
            break;

        case watchdogTimer:
            followActiveCondition();
            break;

        default:
            break;
    }
}

void TrePanWaveDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto edge = 0.12f * h;
    curveArea = { 2.0f, edge, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 2.0f * edge, 0.0f) };
    rebuildRequested = true;
}

void TrePanWaveDispPanel::paint (juce::Graphics& g)
{
    const bool enabled = isEnabled();
    if (rebuildRequested && enabled)
        rebuildCurves();
    rebuildRequested = false;

    if (! enabled)
        return;

    const juce::PathStrokeType stroke (1.0f);
    if (! offsetCurve.isEmpty())
    {
        g.setColour (juce::Colour (offsetCurveColour));
        g.strokePath (offsetCurve, stroke);
    }
    if (! baseCurve.isEmpty())
    {
        g.setColour (juce::Colour (baseCurveColour));
        g.strokePath (baseCurve, stroke);
    }
}

void TrePanWaveDispPanel::rebuildCurves()
{
    // The record names its letters off the controls: "e" (shape) holds the start position, "g"
    // (lrOffset) the shape and "f" (shapeCurve) the left-right offset, as the engine reads them.
    const auto& r = fxData.trePan;
    const int waveform = r.waveform;
    const float depth = r.depth.value, start = r.shape.value, offset = r.shapeCurve.value, shape = r.lrOffset.value;

    // Without width there is nothing to fit into; without height every point lies on one line,
    // which no scale fits to a height.
    if (curveArea.getWidth() - 2.0f <= 0.0f || getHeight() <= 0)
        return;

    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto h2 = juce::jmax (curveArea.getHeight() - 2.0f, 0.0f);
    const auto s = 0.99f * shape;
    const auto m = h2 * (1.0f - juce::jmax (depth, 0.01f)) * 0.5f;

    juce::Path offsetPoints, basePoints;
    offsetPoints.preallocateSpace (3 * numPoints);
    basePoints.preallocateSpace (3 * numPoints);
    for (int i = 0; i < numPoints; ++i)
    {
        const auto t = (float) i * (1.0f / 127.0f);
        const auto x = t * W;
        const auto yOffset = -warp (waveAt (waveform, std::fmod (offset + (2.0f * t + start), 1.0f)), s) * H;
        const auto yBase = -warp (waveAt (waveform, std::fmod (2.0f * t + start, 1.0f)), s) * H;
        if (i == 0)
        {
            offsetPoints.startNewSubPath (x, yOffset);
            basePoints.startNewSubPath (x, yBase);
        }
        else
        {
            offsetPoints.lineTo (x, yOffset);
            basePoints.lineTo (x, yBase);
        }
    }

    const juce::Rectangle<float> target (curveArea.getX() + 1.0f, curveArea.getY() + 1.0f + m, curveArea.getWidth() - 2.0f,
                                         juce::jmax (h2 - 2.0f * m, 0.0f));
    const auto fit = [&target] (juce::Path& curve)
    { curve.applyTransform (juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit).getTransformToFit (curve.getBounds(), target)); };
    fit (offsetPoints);
    fit (basePoints);

    offsetCurve.swapWithPath (offsetPoints);
    baseCurve.swapWithPath (basePoints);
}
