#pragma once

#include "dsp/QoLinearDelayLine.h"
#include "dsp/filters/QoTptOnePole.h"
#include "engine/fx/QoFxEngineBase.h"

#include <array>

/** The tape-stop unit ("TAPE STOP", FxId 38): a trigger slows the signal to a standstill over
    the stop time T, as a tape whose motor stops. The audio runs through a delay whose length
    grows as curve · T / 2 with curve = (t / T)², so the read point decelerates linearly from
    normal speed to zero at T; a low-pass closes from 20 kHz towards 0 Hz and the level fades
    out over the last tenth of the curve. The stop holds silent while the trigger is held; on
    release the unit's mixer returns to the dry input.

    The trigger is the pause control (manual mode) or the gate of the unit's sequencer track
    (sequencer on and a track chosen); in sequenced mode a gate start during a stop drops to dry
    and re-arms 50 ms later. The gate only triggers: the common gating gains are not used.

    The delay line is sized in prepare for the longest stop any tempo allows (5 s), so a tempo
    change moves only the bound on the synced time and never reallocates on the audio thread. */
class QoTapeStopEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoTapeStopEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the delay and filters and returns to dry; an engaged stop stays engaged. Takes a new
        tempo's bound on the synced time. [audio thread] */
    void reset() override;

    /** Keeps the rack's dry block for the unit mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

    /** The stop delay's present length in samples. [audio thread, or any thread while the unit
        does not run] */
    float getStopDelaySamples() const noexcept { return stopDelay.getDelay(); }

private:
    static constexpr int maxChannels = 2;

    /** Follows the stop curve with 4000-sample linear glides, re-aimed whenever the curve moves. */
    struct CutoffSmoother
    {
        float current = 0.0f, target = 0.0f, step = 0.0f;
        int countLeft = 0, stepCount = 0;

        void advanceTowards (float k) noexcept;
    };

    void startStop (int blockLength) noexcept;
    float stopSeconds (int blockLength) const noexcept;
    void setLowPass (int channel, float cutoffHz) noexcept;
    void processChannel (float* samples, int channel, int numSamples) noexcept;

    QoLinearDelayLine stopDelay;
    std::array<QoTptOnePole<float>, maxChannels> lowPasses;
    UnitMixer mixer { juce::dsp::DryWetMixingRule::balanced };
    bool triggerLatch = false;
    bool engaged = false;
    bool waiting = false;
    int waitCount = 0;
    float stopTime = 0.1f;
    float sampleRate = 44100.0f;
    float maxTime = 5.0f;
    std::array<CutoffSmoother, maxChannels> cutoffSmoothers;
    /** Progress 0 → 1 over the stop; in double, as a float ramp drifts by tens of samples over
        a stop of seconds. */
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> stopRamp;
    float curveExponent = 1.5f;
    juce::AudioBuffer<float> curveBuffer;
    juce::dsp::LookupTableTransform<float> timeCurve;
    juce::dsp::LookupTableTransform<float> cutoffCurve;
};
