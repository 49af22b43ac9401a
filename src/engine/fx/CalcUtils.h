#pragma once

/** Helpers the engines share for modulation lookup and tempo-synced rates. */
namespace CalcUtils
{
/** Rate in cycles per second of a 16-step cycle whose steps each last one note of the given
    division (0 = 128 bars ... 14 = 1/128 bar) at the given tempo. Clock type 1 (triplet) makes
    each step 2/3 as long, clock type 2 (dotted) 1.5 times as long; any other type is normal.
    A division outside 0..14 gives 0.0625 (one cycle in 16 s, whatever the tempo). The tempo is
    used as given; callers pass at least 10 bpm. [any thread] */
float getStaepSqSyncedRateHz (int division, int clockType, float bpm) noexcept;
} // namespace CalcUtils
