#pragma once

#include "dsp/QoStereoPhasor.h"

class GateCtrlSeqData;

/** Tempo sync of the effect units' LFOs (flanger, BBP flanger, phaser, tremolo-pan), written
    once for all of them. The LFO's `isSynced` flag carries whether the rate was synced in the
    previous block; the units store it after every block's rate (rememberSync). */
namespace FxLfoSync
{
/** What one synced block takes from the unit's controls. */
struct SyncedRate
{
    int division = 0;          ///< index of CalcUtils::getSyncedRateHz
    int clockType = 0;         ///< negative types count as 0 (straight)
    float rateModulation = 0;  ///< modulation of the free-rate control (curve 1)
    bool rateModulated = false; ///< whether the free-rate control has a live assignment
    float maxHz = 20.0f;
};

/** Division of the flanger family's synced-rate control: its value truncated, held to
    0 ("128 bars") .. 13 ("1/64"). */
int flangerDivision (float controlValue) noexcept;

/** Division of the tremolo-pan's synced-rate control: its value truncated and held to 0..8,
    naming the divisions "4/1" (5) .. "1/64" (13). */
int trePanDivision (float controlValue) noexcept;

/** The rate in Hz of a synced block. The LFO takes the host tempo (at least 10 bpm) and the
    beat length at its own rate. When the rate control is not modulated, the transport plays
    and the LFO was synced in the previous block, the LFO's phase becomes the phase that its
    present increment would have reached since the song start, so it follows the host's
    position. The rate is the division's at that tempo plus bpm / 7.5 Hz (the rate of a 1/32
    note) per unit of modulation, clamped to [0.001, maxHz]. [audio thread] */
float syncedRateHz (QoStereoPhasor& lfo, const GateCtrlSeqData& transport, const SyncedRate& request) noexcept;

/** Stores whether this block's rate was synced, for the next block's phase alignment.
    [audio thread] */
inline void rememberSync (QoStereoPhasor& lfo, bool synced) noexcept { lfo.isSynced = synced; }
} // namespace FxLfoSync
