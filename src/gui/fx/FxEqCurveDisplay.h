#pragma once

#include "model/fx/FxResponseCurve.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class FX_UnitPanelBase;

/** What the three-band and tilt EQ displays share: a dark rounded field with a fixed grid (eighths
    of the height, and 100 Hz, 1 kHz and 10 kHz decades with their unit lines on a log axis) and
    the unit's magnitude response, as its engine publishes it in an FxResponseCurve, drawn as a
    light curve. Everything is drawn by drawable children; paint is not overridden.

    The refresh timer copies the published curve and redraws it every 60 ms while the display is
    showing, enabled and its unit is not minimised; a slow watchdog (and every visibility,
    hierarchy and enablement change) starts and stops it. Until the engine has published a curve
    there is none to draw, and the display draws no curve. [message thread] */
class FxEqCurveDisplay : public juce::Component,
                         public juce::MultiTimer
{
public:
    static constexpr int refreshTimer = 0;
    static constexpr int watchdogTimer = 1;
    static constexpr int refreshMs = 60;
    static constexpr int watchdogMs = 800;
    /** The curve's horizontal step per entry, as a share of the inner width. */
    static constexpr float pointStep = 0.013f;
    static inline const juce::Colour backgroundColour { 0xff161616 };
    static inline const juce::Colour curveColour { 0xffa0a0a0 };

    /** How a display draws its grid and scales its curve. */
    struct Style
    {
        float cornerSize;
        /** A thin black border around the field. */
        bool outlined;
        juce::Colour horizontalLines, unitLines, decadeLines, centreLine;
        /** A decade-coloured line along the bottom. */
        bool bottomLine;
        /** ± this many dB span the curve's range. */
        float dbRange;
        /** The share of the inner height left free above and below that range. */
        float inset;
    };

    /** The dB of a linear magnitude as the curve places it: 20 log10 m, floored at −100 (a
        magnitude of 0 or below counts as −100). */
    static double levelDb (double magnitude) noexcept;

    ~FxEqCurveDisplay() override;

    void resized() override;
    void timerCallback (int timerId) override;
    /** The curve shows only while the display and its parents are enabled; the grid stays. */
    void enablementChanged() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** The curve's points before stroking: one per published entry and one more 0.1 of the
        width to the right of the last; empty before the first publication. */
    const juce::Path& getCurveLine() const noexcept { return curvePath; }
    const juce::DrawablePath& getCurveShape() const noexcept { return curveShape; }
    float getLineThickness() const noexcept { return lineThickness; }

protected:
    /** The display of owner's unit, reading curve, drawn in style. */
    FxEqCurveDisplay (const FX_UnitPanelBase& owner, FxResponseCurve& curve, const Style& style);

    /** Called after every redraw of the curve. */
    virtual void curveRedrawn() {}
    /** Shows or hides what the display draws over its grid. */
    virtual void setLiveLayersVisible (bool visible);

    /** The path stroked as the display strokes its lines (mitered, butt ends). */
    juce::Path outlined (const juce::Path& path) const;

    const FX_UnitPanelBase& ownerPanel;
    float lineThickness = 1.0f;
    juce::DrawablePath curveShape;

private:
    /** The refresh runs while the display is showing, enabled and its unit not minimised. */
    void applyRunRule();
    void refreshCurve();
    void drawGrid();

    FxResponseCurve& responseCurve;
    const Style style;
    juce::Path curvePath;
    std::vector<double> magnitudes;
    juce::DrawablePath background, horizontalGrid, unitGrid, decadeGrid, centreGrid, border;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxEqCurveDisplay)
};
