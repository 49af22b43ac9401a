#pragma once

#include "dsp/QoSimdPhasor.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

/** The phase ramp of the clocked modulators (LFO, random and their kin): a QoSimdPhasor that
    runs at a free rate read from a response table or at a tempo-synced division, and that the
    engine re-aligns to the host position when it syncs.

    Each block the engine hands it the tempo and its record's rate fields (updateRate), then
    renders the block's phases with `phasor`. The record type must have the tempo fields
    `sync`, `clockType`, `syncRate` (division, read as its truncated value) and `freeRate`. */
class QoModClock
{
public:
    using Table = juce::dsp::LookupTableTransform<float>;

    /** Rate constants from the sample rate (at least 1 kHz): 5 ms rate ramp, samples per beat;
        phase 0. [message thread, while the engine is not running] */
    void prepare (double sampleRate) noexcept;

    /** Phase 0, lanes cleared, the rate jumps to its target. [audio thread] */
    void reset() noexcept;

    /** Tempo (floored at 10 bpm), sync flag and samples per beat, then the rate of this block
        with the modulation of the rate control: synced, the division's rate plus rateMod 1/32
        notes per second, within 0.001..20 Hz; free, the table at the control's value plus
        0.8 × rateMod, within 0.01..20 Hz. A changed rate ramps over 5 ms. [audio thread] */
    template <typename Record>
    void updateRate (const Record& record, float hostBpm, float rateMod, const Table& freeRateTable) noexcept
    {
        setTempo (hostBpm, record.sync);
        setRateHz (record.sync ? syncedRateHz ((int) record.syncRate.value, record.clockType, rateMod)
                               : freeRateHz (record.freeRate.value, rateMod, freeRateTable));
    }

    /** The rate from the record alone: no modulation, no limits and an unclamped division, as
        the host alignment sets it. [audio thread] */
    template <typename Record>
    void updateRateWithoutMod (const Record& record, const Table& freeRateTable) noexcept
    {
        setRateHz (record.sync ? unmodulatedSyncedRateHz ((int) record.syncRate.value, record.clockType)
                               : freeRateTable.processSample (record.freeRate.value));
    }

    /** Synced alignment: the phase the host position reaches at the increment of the last
        steady block (none right after a reset, which gives phase 0). [audio thread] */
    void alignSynced (float ppq) noexcept;

    /** Free alignment: the phase the clock would have reached at the target rate since the host
        position 0, plus leadBeats. [audio thread] */
    void alignFree (float ppq, float leadBeats) noexcept;

    /** The per-sample increment the clock is heading for. [audio thread] */
    float getTargetIncrement() const noexcept { return phasor.increment.getTargetValue(); }

    QoSimdPhasor phasor;

private:
    void setTempo (float hostBpm, bool synced) noexcept;
    void setRateHz (float hz) noexcept;
    float syncedRateHz (int division, int clockType, float rateMod) const noexcept;
    float unmodulatedSyncedRateHz (int division, int clockType) const noexcept;
    static float freeRateHz (float value, float rateMod, const Table& freeRateTable) noexcept;
};
