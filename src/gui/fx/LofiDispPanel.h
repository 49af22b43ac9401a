#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <utility>

class FxDataHandler;
class FX_UnitPanelBase;

/** The lo-fi unit's picture: one period of a sine held in steps at the sample rate and quantised
    to the levels its engine is using (control values plus modulation), over a grid. It polls the
    engine's published pair every 60 ms (50 ms once restarted) while it can be seen (showing,
    enabled, its unit not minimised), which it checks every second, and rebuilds the wave only
    when the pair changes, on a resize, on an enablement change and once 1.8 s after it starts.
    [message thread] */
class LofiDispPanel : public juce::Component,
                      private juce::MultiTimer
{
public:
    enum TimerId { pollTimer = 0, buildTimer = 1, startUpTimer = 2, activityTimer = 3 };
    static constexpr int points = 512;
    /** The pair drawn before the engine has published: sample rate in Hz, quantisation steps. */
    static constexpr std::pair<int, int> initialRateAndSteps { 44100, 65535 };

    LofiDispPanel (FX_UnitPanelBase& owner, FxDataHandler&);
    ~LofiDispPanel() override;

    void enablementChanged() override;
    void resized() override;

    /** The wave's outline for a published pair, in the display's coordinates. */
    juce::Path createImg (std::pair<int, int> rateAndSteps) const;

    /** The held value at each of the 512 points: the raised sine sampled every 128 / holdStep
        points (holdStep = 1 + 127 (rate / 44100)², whole) and quantised to max(steps, 2) / 2
        levels. */
    std::array<float, points> heldValues (std::pair<int, int> rateAndSteps) const;

    bool isPolling() const { return isTimerRunning (pollTimer); }

    std::pair<int, int> shownRateAndSteps = initialRateAndSteps;
    juce::DrawablePath wavePath, gridPath;

private:
    void timerCallback (int timerId) override;
    void poll();
    void build();
    void checkActivity();

    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    FX_UnitPanelBase& owner;
    FxDataHandler& fxData;
    const juce::dsp::LookupTableTransform<float> testWave;
    bool refreshRequested = false;
    bool rebuildPending = false;
    float lineThickness = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LofiDispPanel)
};
