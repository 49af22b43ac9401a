/*
 * Draws a fixed grid once per size and a response curve over it from magnitudes the engine
 * publishes. The watchdog timer and the component callbacks all lead to applyRunRule, which starts
 * or stops the refresh timer; each refresh copies the magnitudes, rebuilds curvePath and hands its
 * stroked outline to curveShape. Subclasses join in through curveRedrawn and setLiveLayersVisible.
 */
#include "gui/fx/FxEqCurveDisplay.h"

#include "gui/base/QoPollTimers.h"
#include "gui/fx/FX_UnitPanelBase.h"

#include <array>
#include <cmath>

namespace
{
/** The unit lines of the grid (40 to 90 Hz, 200 to 900 Hz, 2 to 9 kHz, and one at the left edge)
    and its decades (100 Hz, 1 kHz, 10 kHz), as shares of the inner width: 0.3447 of it per
    decade, 25 Hz at the left edge. */
constexpr std::array<float, 23> eqGridUnitLines { 0.000106628904f, 0.07036328f, 0.10376953f, 0.13106641f, 0.15414453f,
                                                  0.17413633f,     0.19176953f, 0.3113125f,  0.37201408f, 0.4150832f,
                                                  0.44848984f,     0.47578517f, 0.4988629f,  0.5188539f,  0.5364871f,
                                                  0.65603137f,     0.71673334f, 0.75980216f, 0.7932089f,  0.8205041f,
                                                  0.843582f,       0.86357296f, 0.88120615f };
constexpr std::array<float, 3> eqGridDecades { 0.20755371f, 0.5522684f, 0.8969809f };
constexpr int eqCurveCapacity = 1024;

void addEqGridRow (juce::Path& path, float y, float w, float thickness)
{
    path.addLineSegment ({ 1.0f, y, w + 1.0f, y }, thickness);
}

void addEqGridColumn (juce::Path& path, float x, float h, float thickness)
{
    path.addLineSegment ({ x, 1.0f, x, h + 1.0f }, thickness);
}
} // namespace

double FxEqCurveDisplay::levelDb (double magnitude) noexcept
{
    // Testing the sign first keeps log10 away from zero and negative input. A magnitude of 0.1
    // gives -20, and 0.000001 would give -120 but is held at -100.
    return magnitude > 0.0 ? juce::jmax (-100.0, 20.0 * std::log10 (magnitude)) : -100.0;
}

FxEqCurveDisplay::FxEqCurveDisplay (const FX_UnitPanelBase& owner, FxResponseCurve& curve, const Style& styleToUse)
    : ownerPanel (owner), responseCurve (curve), style (styleToUse)
{
    background.setFill (backgroundColour);
    horizontalGrid.setFill (style.horizontalLines);
    unitGrid.setFill (style.unitLines);
    decadeGrid.setFill (style.decadeLines);
    centreGrid.setFill (style.centreLine);
    border.setFill (juce::Colours::black);
    curveShape.setFill (curveColour);
    // Added from back to front, so the list order is the stacking order and the curve lies on top.
    for (auto* layer : { &background, &horizontalGrid, &unitGrid, &decadeGrid, &centreGrid, &border, &curveShape })
    {
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (layer);
    }
    // Both buffers are refilled at each refresh, so their space is reserved once here.
    curvePath.preallocateSpace (eqCurveCapacity);
    magnitudes.reserve ((size_t) FxResponseCurve::maxPoints);
    // Only the watchdog starts here; the refresh timer waits for applyRunRule.
    startTimer (watchdogTimer, watchdogMs);
}

FxEqCurveDisplay::~FxEqCurveDisplay()
{
    stopTimer (refreshTimer);
    stopTimer (watchdogTimer);
}

juce::Path FxEqCurveDisplay::outlined (const juce::Path& path) const
{
    juce::Path stroked;
    // Turns the line into a closed outline, because the layers are coloured by their fill.
    juce::PathStrokeType (lineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroked, path);
    return stroked;
}

void FxEqCurveDisplay::resized()
{
    // 4% of the height, so 30 pixels give 1.2 and 50 or more give 2. The curve takes up the new
    // thickness at its next refresh.
    lineThickness = juce::jlimit (1.0f, 2.0f, 0.04f * (float) getHeight());
    drawGrid();
}

void FxEqCurveDisplay::drawGrid()
{
    const float w = juce::jmax ((float) getWidth() - 2.0f, 0.0f), h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    const juce::Rectangle<float> field (1.0f, 1.0f, w, h);

    juce::Path fill;
    fill.addRoundedRectangle (field, style.cornerSize);
    background.setPath (fill);

    juce::Path frame;
    // Without an outline the frame stays empty, and setting it clears the border.
    if (style.outlined)
        juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (frame, fill);
    border.setPath (frame);

    juce::Path eighths, units, decades, centre;
    // Leaves out 4, the middle, which has its own colour and thickness in centreGrid.
    for (int k : { 1, 2, 3, 5, 6, 7 })
        addEqGridRow (eighths, h * (float) k / 8.0f, w, 0.4f);
    for (float f : eqGridUnitLines)
        addEqGridColumn (units, w * f, h, 0.3f);
    for (float f : eqGridDecades)
        addEqGridColumn (decades, w * f, h, 0.6f);
    if (style.bottomLine)
        addEqGridRow (decades, h + 1.0f, w, 0.3f);
    addEqGridRow (centre, h / 2.0f + 1.0f, w, 0.65f);

    horizontalGrid.setPath (eighths);
    unitGrid.setPath (units);
    decadeGrid.setPath (decades);
    centreGrid.setPath (centre);
}

void FxEqCurveDisplay::applyRunRule()
{
    if (ownerPanel.minimizeButton.getToggleState())
        stopTimer (refreshTimer);
    else
        QoPollTimers::runWhileShowing (*this, *this, { refreshTimer }, refreshMs);
}

void FxEqCurveDisplay::timerCallback (int timerId)
{
    // None of the callbacks below hears the minimise button, so this tick picks up its change,
    // within about 800 ms.
    if (timerId == watchdogTimer)
        applyRunRule();
    else if (timerId == refreshTimer)
        refreshCurve();
}

void FxEqCurveDisplay::refreshCurve()
{
    // Skips only when nothing new is flagged and the display is not showing. While showing, it
    // redraws at each tick, which also fits the curve to a new size.
    if (! responseCurve.dispChanged.load() && ! isShowing())
        return;

    responseCurve.takeCurve (magnitudes);

    const float w = (float) juce::jmax (getWidth() - 2, 0), h = (float) juce::jmax (getHeight() - 2, 0);
    const float span = 2.0f * style.dbRange, scale = 1.0f - 2.0f * style.inset;
    curvePath.clear();

    // Nothing is drawn before the engine's first publication.
    if (! magnitudes.empty())
    {
        float step = 0.0f;
        juce::Point<float> point;
        for (size_t i = 0; i < magnitudes.size(); ++i)
        {
            if (i > 0)
                step += pointStep;
            // Maps -dbRange to inset and +dbRange to 1 - inset, measured from the bottom. With a
            // range of 12 and an inset of 0.1, 0 dB gives 12 * 0.8 / 24 + 0.1 = 0.5, the middle.
            // Levels beyond the range are not held back.
            const float u = ((float) levelDb (magnitudes[i]) + style.dbRange) * scale / span + style.inset;
            point = { w * step, h * (1.0f - u) };
            if (i == 0)
                curvePath.startNewSubPath (point);
            else
                curvePath.lineTo (point);
        }
        curvePath.lineTo (point.x + 0.1f * w, point.y);
    }

    curveShape.setPath (outlined (curvePath));
    curveRedrawn();
}

void FxEqCurveDisplay::setLiveLayersVisible (bool visible)
{
    curveShape.setVisible (visible);
}

void FxEqCurveDisplay::enablementChanged()
{
    // Hides or shows the curve at once, while the timer rule follows separately.
    setLiveLayersVisible (isEnabled());
    applyRunRule();
}

void FxEqCurveDisplay::visibilityChanged()
{
    applyRunRule();
}

void FxEqCurveDisplay::parentHierarchyChanged()
{
    applyRunRule();
}
