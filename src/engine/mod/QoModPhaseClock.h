#pragma once

#include "dsp/QoSimdPhasor.h"
#include "model/MyParam.h"

#include <juce_dsp/juce_dsp.h>

class GateCtrlSeqData;

/** The phase ramp a modulator runs on, free or tempo-synced, with the constants the modulators
    share: a rate of at least 1000 Hz, rate changes ramped over 5 ms, samples per beat at the
    host tempo floored at 10 bpm, and the alignment to the host position.

    Two rate laws exist. The cycle law (LFO-like modulators) runs one cycle per period: synced
    from the tempo division plus the rate's modulation in 1/32 notes, free from a rate curve of
    up to 20 Hz. The step law (step and gate sequencers) runs sixteen steps per cycle: synced
    one step per division, free from the 0.01..64 steps-per-second curve.

    Everything after prepare() runs on the audio thread and never allocates. */
class QoModPhaseClock
{
public:
    /** The rate controls every clocked modulator record carries. */
    struct RateControls
    {
        bool synced = false;
        int clockType = 0;
        float division = 0.0f;   ///< division index, truncated
        float freeRate = 0.0f;   ///< 0..1 on the free-rate curve
    };

    enum class Law
    {
        cycle,
        steps
    };

    /** Tempo floor before the tempo enters a rate. */
    static constexpr float minBpm = 10.0f;

    /** freeRateCurve maps the free rate control onto cycles per second (cycle law) or steps per
        second (step law); it must outlive the clock. */
    QoModPhaseClock (Law lawToUse, const juce::dsp::LookupTableTransform<float>& freeRateCurve);

    /** Rate constants for the sample rate; phase 0, the rate at its target.
        [message thread, from the owner's prepare] */
    void prepare (double sampleRate) noexcept;

    /** Phase 0, lanes cleared (no settled rate is known, so a synced alignment gives phase 0
        until a block has run at a steady rate), the rate at its target. [audio thread] */
    void restart() noexcept;

    /** Takes the host tempo (floored at 10 bpm) and the sync flag for this block; the rate's
        modulation (modAmount) then sets the rate target, whose change ramps over 5 ms.
        [audio thread] */
    void update (const RateControls& controls, float hostBpm, float modAmount) noexcept;

    /** Starts a block: update() with the transport's tempo. Returns whether the owner must align
        to the host position before it renders: a synced clock whose rate control is not
        modulated while the host plays, or any clock whose owner asked for it. [audio thread] */
    bool beginBlock (const RateControls& controls, const MyParam<float>& rate, float modAmount,
                     const GateCtrlSeqData& transport, bool alignRequested) noexcept;

    /** Aligns the phase to the host position in quarter notes. With resetRate the rate target
        is first set from the controls without modulation. A synced clock then takes the
        position's place in its cycle at the rate it last ran steadily; a free clock, only with
        alignFree and a position of at least 0, takes its place at the target rate as if it had
        run since position 0 plus leadBeats. [audio thread] */
    void alignToHost (float ppq, const RateControls& controls, bool resetRate, bool alignFree, float leadBeats) noexcept;

    /** Writes n phases into channel 0 of block. [audio thread] */
    void render (juce::dsp::AudioBlock<float>& block, int n) noexcept { phasor.process (block, n); }

    /** The target rate in cycles per second. [audio thread] */
    float targetRateHz() const noexcept { return phasor.increment.getTargetValue() * phasor.sampleRate; }

    /** The running phase ramp; owners read its sample rate and set its phase offset. */
    QoSimdPhasor phasor;

private:
    float rateHz (const RateControls& controls, float modAmount) const noexcept;

    const Law law;
    const juce::dsp::LookupTableTransform<float>& freeCurve;
};

/** The rate controls of a clocked modulator's record (sync "h", clock type "i", division "j",
    free rate "k"). */
template <typename Record>
QoModPhaseClock::RateControls rateControlsOf (const Record& record) noexcept
{
    return { record.sync, record.clockType, record.syncRate.value, record.freeRate.value };
}
