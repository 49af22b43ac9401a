#pragma once

#include "gui/base/QoDelayedCall.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class FxLevelHistory;
class FX_UnitPanelBase;

/** A dynamics unit's live display: its static curve from the threshold and ratio over an 8 x 8
    grid, a dashed crosshair through the threshold point, a dot riding the curve at the unit's
    level and a gain-reduction bar beside it. It takes the engine's level history and gain figure
    every 60 ms while it can be seen (showing, enabled, its unit not minimised), which it checks
    every second, and redraws dot and bar only when they changed. CompDispPanel and
    GateDispPanel are its two kinds. [message thread] */
class DynLevelDisplay : public juce::Component,
                        private juce::MultiTimer
{
public:
    enum TimerId { layoutTimer = 0, pullTimer = 1, redrawTimer = 2, startUpTimer = 3, activityTimer = 4 };

    ~DynLevelDisplay() override;

    /** Rebuilds the curve and crosshair from the normalised threshold and ratio (0 .. 1). */
    void setThreshAndRatio (float threshold, float ratio);

    /** Follows every change of the two bound knobs (a drag, an undo, a preset), and 500 ms from
        now draws the first curve and applies the owner's power state. */
    void followKnobs (juce::Slider& threshold, juce::Slider& ratio);

    void enablementChanged() override;
    void resized() override;

    /** One pull of the history and gain figure, as the 60 ms poll does. */
    void updateLevel();
    /** The dot and bar from the current level and gain reduction. */
    void redraw();

    bool isPolling() const { return isTimerRunning (pullTimer); }
    /** Where a level (linear) lies on the graph's input (compressor) or output (gate) axis, 0 .. 1. */
    float levelPosition (float level) const noexcept;

    float level = 0.0f, gainReduction = 0.0f, threshold = 1.0f, slope = 1.0f;
    juce::Rectangle<float> graphArea, meterArea, barArea;
    juce::DrawablePath gridPath, curvePath, barPath, crosshairPath, dotPath;

protected:
    enum class Kind { compressor, gate };
    DynLevelDisplay (Kind, FX_UnitPanelBase& owner, FxLevelHistory&);

private:
    void timerCallback (int timerId) override;
    void feed();
    void checkActivity();
    juce::Point<float> onGraph (float u, float v) const noexcept;

    const Kind kind;
    FX_UnitPanelBase& owner;
    FxLevelHistory& source;
    std::vector<float> history;
    /** The knobs' values, referred to here so that their listener goes with the display. */
    juce::Value thresholdValue, ratioValue;

    /** The knobs' values, whoever changes them. */
    struct KnobListener : juce::Value::Listener
    {
        explicit KnobListener (DynLevelDisplay& d) : display (d) {}
        void valueChanged (juce::Value&) override { display.feed(); }
        DynLevelDisplay& display;
    };
    KnobListener knobListener { *this };
    QoDelayedCall firstCurveCall;
    float dotSize = 0.0f, lineWidth = 1.0f, margin = 0.0f;
    bool redrawPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynLevelDisplay)
};

/** The compressor's display: -60 .. +6 dB, the level rising at once and falling by 10 % of the
    difference per poll, the dot on the curve at the level as input. */
class CompDispPanel : public DynLevelDisplay
{
public:
    CompDispPanel (FX_UnitPanelBase& owner, FxLevelHistory& compressor) : DynLevelDisplay (Kind::compressor, owner, compressor) {}
};

/** The gate's display: -60 .. 0 dB, the level 1.01 x each batch's maximum, the dot on the curve
    at the level as output. */
class GateDispPanel : public DynLevelDisplay
{
public:
    GateDispPanel (FX_UnitPanelBase& owner, FxLevelHistory& gate) : DynLevelDisplay (Kind::gate, owner, gate) {}
};
