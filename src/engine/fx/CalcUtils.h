#pragma once

#include "model/MyParam.h"

#include <juce_dsp/juce_dsp.h>

class Scurve;

/** Helpers the engines share for modulation lookup and tempo-synced rates. */
namespace CalcUtils
{
/** The modulation amount of one control, written into `amount` (the control's own value is not
    added): the sum of its assignments, each the depth shaped by the curve `curveIndex` times the
    source channel's sample, clamped to ±0.9999999.

    `numAssignments` 2 counts assignments A and B, 1 only A; any other count, or a control whose
    modulated flag is down, gives 0. Source s reads channel s − 1 of `modBlock` (0 is no source;
    a source beyond the block's channels contributes nothing). With `sampleIndex` 0 or more the
    sample read is min (sampleIndex, blockLength − 1), kept inside the channel; below 0 it is the
    channel's largest value over the whole block view. Never allocates. [audio thread] */
void modSigHandler (float& amount, const juce::dsp::AudioBlock<float>& modBlock, const MyParam<float>& control,
                    const Scurve& curves, int blockLength, int sampleIndex, int numAssignments,
                    int curveIndex) noexcept;

/** The note-length factor of a clock type: 0.666667 for 1 (triplet), 1.5 for 2 (dotted), 1 for
    any other. [any thread] */
float clockFactor (int clockType) noexcept;

/** Rate in Hz of one cycle of a tempo-synced division (0 = 128 bars ... 7 = 1 bar ...
    14 = 1/128) at the given tempo, floored at 10 bpm. Clock type 1 (triplet) and 2 (dotted)
    scale the cycle by 0.666667 and 1.5 for divisions 0..6, but divide it by those factors for
    divisions 7..14, where a triplet therefore lengthens the cycle; stored presets rely on that.
    Any other clock type is normal; a division outside 0..14 gives 1 Hz. [any thread] */
float getSyncedRateHz (int division, int clockType, float bpm) noexcept;

/** Rate in cycles per second of a 16-step cycle whose steps each last one note of the given
    division (0 = 128 bars ... 14 = 1/128 bar) at the given tempo. Clock type 1 (triplet) makes
    each step 2/3 as long, clock type 2 (dotted) 1.5 times as long; any other type is normal.
    A division outside 0..14 gives 0.0625 (one cycle in 16 s, whatever the tempo). The tempo is
    used as given; callers pass at least 10 bpm. [any thread] */
float getStaepSqSyncedRateHz (int division, int clockType, float bpm) noexcept;
} // namespace CalcUtils
