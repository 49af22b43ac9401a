/*
 * Works out the rate of a tempo-synced LFO for one block and, when conditions allow, aligns its
 * phase with the host's song position. The caller stores the sync state afterwards, as the next
 * block's alignment depends on it.
 */
#include "engine/fx/FxLfoSync.h"

#include "engine/fx/CalcUtils.h"
#include "model/QoNumeric.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <algorithm>
#include <cmath>

namespace FxLfoSync
{
namespace
{
    constexpr float minBpm = 10.0f;
    constexpr float minRateHz = 0.001f;
    constexpr float thirtySecondNotesPerBeat = 7.5f; // bpm / 7.5 Hz is the rate of a 1/32 note
    constexpr int lastFlangerDivision = 13;
    constexpr int firstTrePanDivision = 5, numTrePanDivisions = 9;
} // namespace

int flangerDivision (float controlValue) noexcept
{
    return juce::jlimit (0, lastFlangerDivision, qo::truncateToInt (controlValue));
}

int trePanDivision (float controlValue) noexcept
{
    // The clamp comes before the shift: 2.7 truncates to 2 and becomes division 7, one bar.
    return juce::jlimit (0, numTrePanDivisions - 1, qo::truncateToInt (controlValue)) + firstTrePanDivision;
}

float syncedRateHz (QoStereoPhasor& lfo, const GateCtrlSeqData& transport, const SyncedRate& request) noexcept
{
    const auto bpm = std::max (transport.bpm.load (std::memory_order_relaxed), minBpm);
    lfo.bpm = bpm;
    lfo.samplesPerBeat = lfo.sampleRate * 60.0f / bpm;

    if (! request.rateModulated && transport.isPlaying.load (std::memory_order_relaxed) && lfo.isSynced)
    {
        // Samples per beat times the increment gives cycles per beat: at 0.5 cycles per beat, 5
        // beats make 2.5 cycles and phase 0.5. The absolute value lets positions before the song
        // start work too.
        const auto beats = std::abs (transport.ppqPosition.load (std::memory_order_relaxed));
        const auto cycles = beats * (double) lfo.samplesPerBeat * (double) lfo.increment.getCurrentValue();
        lfo.phase = (float) (cycles - std::floor (cycles));
    }

    // At 120 bpm, a modulation of 0.5 adds 0.5 × 120 / 7.5 = 8 Hz.
    const auto rate = CalcUtils::getSyncedRateHz (request.division, std::max (request.clockType, 0), bpm)
                      + request.rateModulation * bpm / thirtySecondNotesPerBeat;
    return juce::jlimit (minRateHz, request.maxHz, rate);
}
} // namespace FxLfoSync
