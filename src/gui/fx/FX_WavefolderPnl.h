#pragma once

#include "gui/fx/FX_CurvePanelBase.h"

#include <juce_dsp/juce_dsp.h>

/** The FOLDDIST unit (FxId 23): the clipper's controls without a mode, and one sine cycle
    through the fold at the drive the unit's engine uses, modulation included. It polls that
    drive every 60 ms while it can be seen (shown, enabled, not minimised), which it checks every
    800 ms. [message thread] */
class FX_WavefolderPnl : public FX_CurvePanelBase,
                         private juce::MultiTimer
{
public:
    static constexpr int pollTimer = 0, activityTimer = 1;
    static constexpr int pollMs = 60, activityMs = 800;

    FX_WavefolderPnl (int fxId, FxDataHandler&);
    ~FX_WavefolderPnl() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** The fold: 2 sgn(x) |x/2 − round(x/2)|, x for |x| ≤ 1, back to 0 at every even integer
        and 1 at every odd one, keeping the sign of x. */
    static float fold (float x) noexcept;
    /** The truncated percentage, "0" .. "100". */
    static juce::String driveText (double v);

    bool isPolling() const { return isTimerRunning (pollTimer); }

    /** The drive the curve was last drawn for; −1 before the first. */
    float lastDrive = -1.0f;

protected:
    juce::Path curveLine (juce::Rectangle<float> display) const override;

private:
    void timerCallback (int timerId) override;
    float publishedDrive() const noexcept;

    const juce::dsp::LookupTableTransform<float> foldTable { fold, -8.1f, 8.1f, 128 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_WavefolderPnl)
};
