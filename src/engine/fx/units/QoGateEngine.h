#pragma once

#include "dsp/QoGate.h"
#include "engine/fx/QoFxEngineBase.h"

/** The gate unit (FxId 28): the QoGate core with threshold, range (the record's "Ratio"),
    attack and release. Threshold and range glide one step per block over
    floor (0.0008 × sample rate) blocks. After every block it hands the panel the block's largest
    RMS level through the record's level history and 1 − the block's gain figure through
    `dispGain`.

    No mixer of its own: while gated, or while its power is off, its input fades out and a copy
    fades in around it over 8 ms (the core keeps running on the faded input). */
class QoGateEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoGateEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the gate, threshold and range ramps and clears the core. [audio thread] */
    void reset() override;

    /** Writes the core's threshold, range and times from the controls plus their modulation;
        threshold and range advance one step. [audio thread] */
    void updateParams (int blockLength) noexcept;

private:
    /** Threshold in dB of a 0..1 control: 60 · x − 60 (−60 to 0 dB). */
    static float thresholdDecibels (float control) noexcept { return 60.0f * control - 60.0f; }

    /** Attack 1 ms to 1 s and release 1 ms to 3 s of a 0..1 control, on the curve
        (128^x − 1) / 127. */
    static float attackMs (float control) noexcept;
    static float releaseMs (float control) noexcept;

    static constexpr int curveIndex = 1;
    static constexpr double controlRampSeconds = 0.0008; // in steps of one per block

    QoGate core;
    Ramp thresholdControl { 0.5f }, rangeControl { 0.5f };
};
