#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class FxDataHandler;

/** The tremolo-pan's live waveform: two cycles of the chosen wave, warped by Shape, started at
    StartPos and as high as Depth, drawn twice: the offset curve (grey) includes the L-R offset,
    the base curve (light, on top) does not, so their distance shows the phase offset between
    the channels. The settings come from the FX data model's tremolo-pan record, by its letters
    as the engine reads them; the curves are redrawn when the engine has processed a block.

    Timers: 0 polls the engine's display flag (60 ms), 1 redraws after new data (60 ms), 2
    repaints once 50 ms after new data, 3 is the watchdog (1 s) that starts and stops 0 and 1 by
    the active condition (showing, enabled, the unit not minimised). The watchdog runs as long as
    the display exists, so the display always picks up again once the condition holds.
    [message thread] */
class TrePanWaveDispPanel : public juce::Component,
                            private juce::MultiTimer
{
public:
    enum TimerId
    {
        pollTimer = 0,
        redrawTimer = 1,
        echoTimer = 2,
        watchdogTimer = 3
    };
    static constexpr int pollMs = 60, redrawMs = 60, echoMs = 50, watchdogMs = 1000;
    static constexpr int numPoints = 128;
    static constexpr juce::uint32 offsetCurveColour = 0xff909090, baseCurveColour = 0xffe0e0e0;

    /** minimiseButton is the owning unit's: while it is on the display does not poll. */
    TrePanWaveDispPanel (const juce::Button& minimiseButton, FxDataHandler&);
    ~TrePanWaveDispPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;
    void enablementChanged() override;

    /** The area the curves are fitted into, less one pixel on each side. */
    juce::Rectangle<float> getCurveArea() const noexcept { return curveArea; }
    const juce::Path& getOffsetCurve() const noexcept { return offsetCurve; }
    const juce::Path& getBaseCurve() const noexcept { return baseCurve; }
    /** Whether timers 0 and 1 run. */
    bool isPolling() const { return isTimerRunning (pollTimer) && isTimerRunning (redrawTimer); }
    bool isWatching() const { return isTimerRunning (watchdogTimer); }

    /** The wave of index waveform (held to 0 .. 3) at phase x (0 <= x < 1), as the table draws it:
        sine, triangle, falling ramp, rising ramp, −1 .. 1. */
    float waveAt (int waveform, float phase) const noexcept;
    /** v pushed towards ±1 by s (0 .. 0.99), keeping −1, 0 and 1. */
    static float warp (float v, float s) noexcept;

private:
    void timerCallback (int timerId) override;
    bool isActive() const;
    /** Starts or stops timers 0 and 1 by the active condition. */
    void followActiveCondition();
    void rebuildCurves();

    std::array<juce::dsp::LookupTableTransform<float>, 4> waveTables;
    juce::Rectangle<float> curveArea;
    bool dataChanged = false, rebuildRequested = true, repaintPending = false;
    juce::Path offsetCurve, baseCurve;
    FxDataHandler& fxData;
    const juce::Button& minimiseButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrePanWaveDispPanel)
};
