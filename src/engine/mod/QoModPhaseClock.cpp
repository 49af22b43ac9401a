/*
 * Turns rate controls, host tempo and modulation into the per-sample increment of a phase ramp.
 * For each block the owner calls beginBlock, which sets the rate target, then alignToHost if that
 * returned true, then render. Both rate laws end in cycles per second, so the ramp itself does not
 * know which one is in use. The phasor holds all running state, and its tempo and samples per beat
 * must be current before a rate or an alignment is computed.
 */
#include "engine/mod/QoModPhaseClock.h"

#include "engine/fx/CalcUtils.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <algorithm>
#include <cmath>

namespace qoModClock
{
constexpr float minSampleRate = 1000.0f;
constexpr double rateRampSeconds = 0.005;
constexpr int maxDivision = 13;
constexpr float stepsPerCycle = 16.0f;
constexpr float freeModScale = 0.8f;
constexpr float minControl = 1.0e-7f, maxControl = 0.9999999f;
constexpr float maxRateHz = 20.0f;
constexpr float minSyncedRateHz = 0.001f;
constexpr float minFreeRateHz = 0.01f;
constexpr float maxFreeStepRate = 64.0f;

/** Hz of a 1/32 note: the unit in which a synced rate's modulation is counted. */
float thirtySecondNoteHz (float bpm) noexcept { return 1.0f / ((1.0f / bpm) * 60.0f * 4.0f * 0.03125f); }
} // namespace qoModClock

QoModPhaseClock::QoModPhaseClock (Law lawToUse, const juce::dsp::LookupTableTransform<float>& freeRateCurve)
    : law (lawToUse), freeCurve (freeRateCurve)
{
}

void QoModPhaseClock::prepare (double sampleRate) noexcept
{
    const auto r = std::max ((float) sampleRate, qoModClock::minSampleRate);
    phasor.sampleRate = r;
    phasor.inverseSampleRate = 1.0f / r;
    phasor.samplesPerBeat = r * 60.0f / phasor.bpm;
    // At 48 kHz this is 240 steps, at the 1000 Hz floor 5.
    phasor.increment.reset ((int) std::floor ((double) r * qoModClock::rateRampSeconds));
    phasor.isPrepared = true;
    restart();
}

void QoModPhaseClock::restart() noexcept
{
    phasor.phase = 0.0f;
    phasor.lanePhase = {};
    phasor.laneStep = {};
    phasor.increment.setCurrentAndTargetValue (phasor.increment.getTargetValue());
}

bool QoModPhaseClock::beginBlock (const RateControls& controls, const MyParam<float>& rate, float modAmount,
                                  const GateCtrlSeqData& transport, bool alignRequested) noexcept
{
    update (controls, transport.bpm.load (std::memory_order_relaxed), modAmount);
    return (controls.synced && ! rate.isModulated && transport.isPlaying.load (std::memory_order_relaxed)) || alignRequested;
}

void QoModPhaseClock::update (const RateControls& controls, float hostBpm, float modAmount) noexcept
{
    phasor.isSynced = controls.synced;
    // Stored before the target is set below, because rateHz reads the tempo from the phasor.
    phasor.bpm = std::max (hostBpm, minBpm);
    phasor.samplesPerBeat = phasor.sampleRate * 60.0f / phasor.bpm;
    phasor.increment.setTargetValue (std::abs (rateHz (controls, modAmount)) * phasor.inverseSampleRate);
}

float QoModPhaseClock::rateHz (const RateControls& controls, float modAmount) const noexcept
{
    using namespace qoModClock;
    const auto bpm = phasor.bpm;

    if (controls.synced)
    {
        const auto division = std::clamp (qo::truncateToInt (controls.division), 0, maxDivision);
        const auto clockType = std::max (controls.clockType, 0);
        // At 120 bpm a 1/32 note lasts 0.0625 s, so its rate is 16 Hz. A modulation of 0.5 then
        // adds 8 Hz under the cycle law, and 8 / 16 = 0.5 Hz under the step law.
        const auto rate = law == Law::cycle
                              ? CalcUtils::getSyncedRateHz (division, clockType, bpm) + modAmount * thirtySecondNoteHz (bpm)
                              : CalcUtils::getStaepSqSyncedRateHz (division, clockType, bpm)
                                    + modAmount * thirtySecondNoteHz (bpm) / stepsPerCycle;
        // Strong negative modulation can take the sum below 0; the floor keeps the clock moving
        // forward.
        return std::max (std::min (rate, maxRateHz), minSyncedRateHz);
    }

    // Modulation shifts the control position, not the rate: 0.5 with modulation 0.25 reads the
    // curve at 0.5 + 0.8 × 0.25 = 0.7.
    const auto x = std::clamp (controls.freeRate + freeModScale * modAmount, minControl, maxControl);
    const auto free = freeCurve.processSample (x);
    if (law == Law::cycle)
        return std::clamp (free, minFreeRateHz, maxRateHz);

    return std::clamp (free, minFreeRateHz, maxFreeStepRate) / stepsPerCycle;
}

void QoModPhaseClock::alignToHost (float ppq, const RateControls& controls, bool resetRate, bool alignFree,
                                   float leadBeats) noexcept
{
    // Has to precede the free alignment below, which multiplies by this target.
    if (resetRate)
        phasor.increment.setTargetValue (std::abs (rateHz (controls, 0.0f)) * phasor.inverseSampleRate);

    const auto position = std::abs (ppq);
    if (controls.synced)
        phasor.phase = std::fmod (position * (phasor.laneStep[0] * phasor.samplesPerBeat), 1.0f);
    else if (alignFree && ppq >= 0.0f)
        phasor.phase = std::fmod (phasor.samplesPerBeat * ((position + leadBeats) * phasor.increment.getTargetValue()), 1.0f);
}
