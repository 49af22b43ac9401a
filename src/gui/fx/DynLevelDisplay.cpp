#include "gui/fx/DynLevelDisplay.h"

#include "gui/fx/FX_UnitPanelBase.h"
#include "model/fx/FxLevelHistory.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int levelFirstCurveMs = 500, levelPollMs = 60, levelStartUpMs = 1500, levelActivityMs = 1000, levelLayoutRedrawMs = 100, levelEnablementRedrawMs = 10;
constexpr float levelSilentLevel = 5e-5f, levelNoBar = 1e-5f;
} // namespace

DynLevelDisplay::DynLevelDisplay (Kind k, FX_UnitPanelBase& ownerPanel, FxLevelHistory& levels)
    : kind (k), owner (ownerPanel), source (levels)
{
    gridPath.setFill (juce::Colour (0xff505050));
    curvePath.setFill (juce::Colour (0xffd0d0d0));
    barPath.setFill (juce::Colour (0xffa0a0a0));
    crosshairPath.setFill (juce::Colour (0xffcccccc));
    dotPath.setFill (juce::Colours::white);
    for (auto* shape : { &gridPath, &curvePath, &barPath, &crosshairPath, &dotPath })
    {
        addAndMakeVisible (*shape);
        shape->setInterceptsMouseClicks (false, false);
    }
    history.reserve ((size_t) FxLevelHistory::maxLevels);

    startTimer (pullTimer, levelPollMs);
    startTimer (redrawTimer, levelPollMs);
    startTimer (startUpTimer, levelStartUpMs);
    startTimer (activityTimer, levelActivityMs);
}

DynLevelDisplay::~DynLevelDisplay()
{
    for (int id : { layoutTimer, pullTimer, redrawTimer, startUpTimer, activityTimer })
        stopTimer (id);
}

juce::Point<float> DynLevelDisplay::onGraph (float u, float v) const noexcept
{
    return { graphArea.getX() + u * graphArea.getWidth(), graphArea.getY() + (1.0f - v) * graphArea.getHeight() };
}

void DynLevelDisplay::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    lineWidth = juce::jlimit (1.0f, 4.0f, 0.015f * H);
    margin = 0.07f * H;
    const float m = margin, gh = juce::jmax (H - 2.0f * m, 0.0f), iw = juce::jmax (W - 2.0f * m, 0.0f);
    const float gw = iw - 0.1f * iw;
    graphArea = { m, m, gw, gh };
    dotSize = juce::jmax (0.06f * iw, 0.0f);

    const float r = m + gw, left = juce::jmin (r, W - 1.0f), rest = juce::jmax (W - 1.0f - r, 0.0f);
    const float pad = juce::jmax (0.25f * rest, 2.0f), meterWidth = juce::jmax (rest - 2.0f * pad, 0.0f);
    meterArea = { left + pad, m, meterWidth, gh };
    barArea = { left + pad, m + 0.12f * gh, meterWidth, juce::jmax (0.88f * gh, 0.0f) };

    juce::Path grid;
    for (int k = 1; k <= 7; ++k)
    {
        const float x = m + (float) k * gw / 8.0f, y = m + (float) k * gh / 8.0f;
        grid.addLineSegment ({ x, m, x, m + gh }, 0.5f);
        grid.addLineSegment ({ m, y, m + gw, y }, 0.5f);
    }
    grid.addRectangle (m, m, gw, 0.5f);
    grid.addRectangle (m, m + gh, gw, 0.5f);
    grid.addRectangle (m, m, 0.5f, gh);
    grid.addRectangle (m + gw, m, 0.5f, gh);
    juce::Path meter;
    meter.addRectangle (meterArea);
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (meter, meter);
    grid.addPath (meter);
    gridPath.setPath (grid);

    startTimer (layoutTimer, levelLayoutRedrawMs);
}

void DynLevelDisplay::followKnobs (juce::Slider& threshold, juce::Slider& ratio)
{
    thresholdValue.referTo (threshold.getValueObject());
    ratioValue.referTo (ratio.getValueObject());
    for (auto* value : { &thresholdValue, &ratioValue })
        value->addListener (&knobListener);

    firstCurveCall.start (levelFirstCurveMs, [this]
    {
        feed();
        owner.onoffButtonStateChange();
    });
}

void DynLevelDisplay::feed()
{
    setThreshAndRatio ((float) (double) thresholdValue.getValue(), (float) (double) ratioValue.getValue());
}

void DynLevelDisplay::setThreshAndRatio (float newThreshold, float ratio)
{
    threshold = newThreshold;
    const float m = graphArea.getX(), gw = graphArea.getWidth(), gh = graphArea.getHeight();
    const juce::Point<float> T (m + threshold * gw - lineWidth / 2.0f, m + (1.0f - threshold) * gh);

    float R;
    if (kind == Kind::compressor)
    {
        R = juce::jmax (1.0f + 9.0f * (juce::dsp::FastMathApproximations::exp (ratio * 2.9957323f) - 1.0f) / 19.0f, 1.0f);
        slope = 1.0f / R;
    }
    else
    {
        R = juce::jmax (1.0f + 9.0f * ratio, 1.0f);
        slope = R > 9.9f ? 1e-8f : 1.0f / R;
    }

    juce::Path curve;
    if (kind == Kind::compressor)
    {
        curve.addLineSegment ({ m, m + gh, T.x, T.y }, lineWidth);
        const float end = m + gh * juce::jmax (1.0f - (threshold + (1.0f - threshold) * slope), 0.0f);
        curve.addLineSegment ({ T.x, T.y, m + gw - lineWidth / 2.0f, end }, lineWidth);
    }
    else
    {
        curve.addLineSegment ({ m + gw, m, T.x, T.y }, lineWidth);
        curve.addLineSegment ({ T.x, T.y, T.x - gw * slope * threshold, m + gh }, lineWidth);
    }
    curvePath.setPath (curve);

    // The dashed crosshair, built here: nothing in it needs another thread.
    const float dash = juce::jmax (0.05f * gh, 1.0f);
    const float dashes[] { dash, dash };
    const juce::PathStrokeType thin (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    juce::Path cross, vertical, horizontal;
    vertical.startNewSubPath (T.x, m);
    vertical.lineTo (T.x, m + gh);
    horizontal.startNewSubPath (m, T.y);
    horizontal.lineTo (m + gw, T.y);
    for (auto* line : { &vertical, &horizontal })
    {
        juce::Path dashed;
        thin.createDashedStroke (dashed, *line, dashes, 2);
        cross.addPath (dashed);
    }
    crosshairPath.setPath (cross);
}

void DynLevelDisplay::enablementChanged()
{
    startTimer (layoutTimer, levelEnablementRedrawMs);
    const bool on = isEnabled();
    for (auto* shape : { &crosshairPath, &dotPath, &barPath, &curvePath })
        shape->setVisible (on);
}

void DynLevelDisplay::timerCallback (int timerId)
{
    switch (timerId)
    {
        case layoutTimer: stopTimer (layoutTimer); redrawPending = true; break;
        case pullTimer: updateLevel(); break;
        case redrawTimer:
            if (redrawPending)
            {
                redrawPending = false;
                if (isEnabled())
                    redraw();
            }
            break;
        case startUpTimer: stopTimer (startUpTimer); redrawPending = true; break;
        case activityTimer: checkActivity(); break;
        default: break;
    }
}

void DynLevelDisplay::checkActivity()
{
    const bool seen = isShowing() && isEnabled() && ! owner.minimizeButton.getToggleState();
    for (int id : { pullTimer, redrawTimer })
    {
        if (seen && ! isTimerRunning (id))
            startTimer (id, levelPollMs);
        else if (! seen)
            stopTimer (id);
    }
}

void DynLevelDisplay::updateLevel()
{
    source.takeLevels (history);
    auto newLevel = level;
    if (! history.empty())
    {
        const auto mx = *std::max_element (history.begin(), history.end());
        if (kind == Kind::compressor)
            newLevel = mx >= level ? mx : 0.1f * mx + 0.9f * level;
        else
            newLevel = 1.01f * mx;
    }
    if (newLevel < levelSilentLevel)
        newLevel = 0.0f;

    const auto newReduction = (gainReduction + source.dispGain.load()) / 2.0f;
    if (newLevel == level && newReduction == gainReduction)
        return;

    level = newLevel;
    gainReduction = newReduction;
    redrawPending = true;
}

float DynLevelDisplay::levelPosition (float newLevel) const noexcept
{
    const auto dB = juce::jmax (20.0f * std::log10 (juce::jmax (newLevel, 0.001f)), -100.0f);
    return kind == Kind::compressor ? (dB + 60.0f) / 66.0f : (dB + 60.0f) / 60.0f;
}

void DynLevelDisplay::redraw()
{
    juce::Path dot;
    const auto p = levelPosition (level);
    if (p > 0.0f)
    {
        juce::Point<float> centre;
        if (kind == Kind::compressor)
            centre = onGraph (p, p > threshold ? threshold + (p - threshold) * slope : p);
        else
            centre = onGraph (p >= threshold ? p : threshold + (p - threshold) * slope, p);
        dot.addEllipse (juce::Rectangle<float> (dotSize, dotSize).withCentre (centre));
    }
    dotPath.setPath (dot);

    juce::Path bar;
    const auto region = kind == Kind::compressor ? barArea : meterArea;
    if (gainReduction > levelNoBar)
        bar.addRectangle (region.withHeight (juce::jmax (gainReduction * region.getHeight(), 0.0f)));
    barPath.setPath (bar);
}
