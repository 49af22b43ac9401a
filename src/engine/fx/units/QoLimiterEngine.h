#pragma once

#include "dsp/QoLimiter.h"
#include "engine/fx/QoFxEngineBase.h"

/** The limiter unit (FxId 30): an input gain (−12 to +12 dB), then the QoLimiter core with a
    2 ms look-ahead and attack, a threshold of −6 to 0 dB and a release of 0.1 ms to about 3 s.
    Threshold and release glide one step per block over floor (0.0008 × sample rate) blocks.

    The look-ahead, floor (0.002 × sample rate) samples, is the unit's latency. No mixer of its
    own: while gated, or while its power is off, its input fades out and a copy, delayed by the
    same latency, fades in around it over 8 ms. */
class QoLimiterEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoLimiterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Prepares the input gain, the core with its look-ahead and attack, and the gate copy's
        delay. [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the gate, threshold, release and input gain ramps, clears the core and the gate
        copy's delay. [audio thread] */
    void reset() override;

    /** The look-ahead, set when the unit is prepared. */
    int getNumLatency() const override { return core.getLookAhead(); }

    /** Writes the core's threshold and release and the input gain's target from the controls
        plus their modulation; threshold and release advance one step. [audio thread] */
    void updateParams (int blockLength) noexcept;

private:
    /** Threshold in dB of a 0..1 control: 6 · x − 6 (−6 to 0 dB). */
    static float thresholdDecibels (float control) noexcept { return 6.0f * control - 6.0f; }

    /** Release time constant in seconds of a 0..1 control: 0.1 ms to 3001 ms on the curve
        (256^x − 1) / 255. */
    static float releaseSeconds (float control) noexcept;

    static constexpr int curveIndex = 0;
    static constexpr double controlRampSeconds = 0.0008; // in steps of one per block
    static constexpr double lookAheadSeconds = 0.002;

    juce::dsp::Gain<float> inputGain;
    QoLimiter core;
    GateCopyDelay gateCopyDelay { QoLimiter::maxLookAhead };
    Ramp thresholdControl { 0.961f }, releaseControl { 0.5f };
};
