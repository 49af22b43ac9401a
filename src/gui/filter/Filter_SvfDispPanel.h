#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "model/filter/FilterEngineData.h"

#include <vector>

/** The SVF editor's live response: the curve of the section the SVF engine last posted (taken
    from the FX rack's filter unit, see FilterSectionEngine) over the grid of the plate behind it,
    and a marker at the cutoff (across) and resonance (up) knob values. A press or drag sets
    those two knobs of the SVF editor around it. Timers 0 (copy) and 1 (redraw) run every 40 ms
    only while the display is showing and enabled, which timer 2 checks every 600 ms.
    [message thread] */
class Filter_SvfDispPanel : public QoGuiBase,
                            public juce::MultiTimer,
                            public juce::AsyncUpdater
{
public:
    enum TimerId { copyTimer = 0, drawTimer = 1, runCheckTimer = 2 };
    static constexpr int pollMs = 40;
    static constexpr int runCheckMs = 600;
    static constexpr int firstCopyMs = 500;
    static inline const juce::Colour curveColour { 0xffe4e4e4 };
    static inline const juce::Colour markerColour { 0xfffaca55 };

    explicit Filter_SvfDispPanel (FilterEngineData& engineData);
    ~Filter_SvfDispPanel() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;
    /** Writes the last press or drag position into the Cutoff and Reso knobs. */
    void handleAsyncUpdate() override;

    /** The curve is rebuilt at the next tick of timer 1. */
    void requestRedraw() noexcept { needsRedraw = true; }
    /** Rebuilds the marker: a ring, or a disc while hovered or pressed. */
    void drawPosCircle();

    const juce::DrawablePath& getCurve() const noexcept { return curvePath; }
    const juce::DrawablePath& getMarker() const noexcept { return circlePath; }
    const std::vector<float>& getCoefficients() const noexcept { return displayCoefficients; }

private:
    /** Copies the engine's newest coefficients; with onlyNew, only when they changed. */
    void copyCoefficients (bool onlyNew);
    void rebuildCurve();

    juce::Rectangle<float> circleBounds, areaBounds;
    bool needsRedraw = false;
    juce::Point<float> mousePos;
    std::vector<float> displayCoefficients;
    juce::DrawablePath curvePath, circlePath;
    float lineThickness = 1.0f;
    bool hover = false;
    FilterEngineData& engineData;
    QoDelayedCall firstCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfDispPanel)
};
