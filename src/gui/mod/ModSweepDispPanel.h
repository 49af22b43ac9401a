#pragma once

#include "gui/base/QoGuiBase.h"

#include <optional>

/** A live display that sweeps a trace of one modulator value from left to right: one point per
    55 ms tick, 126 segments to a sweep, then a fresh sweep at the left edge (about 7 s whatever
    the unit's rate); a resize or a return to showing starts a fresh sweep too. Over a dark
    rounded frame, optionally with a centre line. The random and envelope-follower displays
    derive from it and say what to trace. Timer 0 ticks only while the display is showing and
    enabled; timer 1 re-checks that state every second. [message thread] */
class ModSweepDispPanel : public QoGuiBase,
                          public juce::MultiTimer
{
public:
    static constexpr int tickTimer = 0, watchTimer = 1;
    static constexpr int tickMs = 55, watchMs = 1000;
    static constexpr float sweepStep = 1.0f / 128.0f;

    ~ModSweepDispPanel() override;

    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void enablementChanged() override { handleDispTimer(); }
    void resized() override;
    void timerCallback (int timerId) override;

    /** One tick: reads the level and extends the sweep. */
    void updatePath();
    /** Rebuilds the frame and, when showsCentreLine says so, the centre line. */
    void updateBgPath();
    /** Shows the trace and runs the tick while showing and enabled; hides and stops it otherwise. */
    void handleDispTimer();

    const juce::Path& getTrace() const noexcept { return trace; }
    const juce::DrawablePath& getTraceLayer() const noexcept { return traceLayer; }
    const juce::DrawablePath& getCentreLayer() const noexcept { return centreLayer; }
    juce::Rectangle<float> getPlotArea() const noexcept { return plot; }

protected:
    /** The trace is drawn in the theme colour unitColour, brightened twice by 0.1. */
    explicit ModSweepDispPanel (QoVorbel4_ColorTheme::ColourIndex unitColour);

    /** The level 0..1 to trace at this tick, or nothing while there is nothing to trace yet. */
    virtual std::optional<float> pollLevel() = 0;
    virtual bool showsCentreLine() const { return false; }

private:
    void watch();

    const juce::Colour traceColour;
    juce::Path trace, framePath, centrePath;
    juce::Rectangle<float> plot;
    float sweepPos = 0.0f;
    bool restart = false;

    juce::DrawableComposite layers;
    juce::DrawablePath bgLayer, centreLayer, traceLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSweepDispPanel)
};
