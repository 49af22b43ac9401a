/*
 * Computes how far the phasor moves per sample and where it stands relative to the host. Tempo
 * must be set before a rate is worked out, since the synced rates read phasor.bpm; the rate then
 * becomes the target of the increment ramp. The align functions replace the phase outright, using
 * the current samplesPerBeat and an increment set earlier.
 */
#include "engine/mod/QoModClock.h"

#include "engine/fx/CalcUtils.h"

#include <cmath>

namespace
{
constexpr float minSampleRate = 1000.0f;
constexpr double rateRampSeconds = 0.005;
constexpr float minBpm = 10.0f;

constexpr int maxModulatedDivision = 13;
constexpr float maxRateHz = 20.0f;
constexpr float minSyncedRateHz = 0.001f;
constexpr float minFreeRateHz = 0.01f;
constexpr float freeRateModScale = 0.8f;
constexpr float minControl = 1.0e-7f;
constexpr float maxControl = 0.9999999f;
} // namespace

void QoModClock::prepare (double sampleRate) noexcept
{
    const auto rate = std::max ((float) sampleRate, minSampleRate);
    phasor.sampleRate = rate;
    phasor.inverseSampleRate = 1.0f / rate;
    // The ramp length is rounded down to whole samples: 44100 Hz gives 220.
    phasor.increment.reset ((int) std::floor ((double) rate * rateRampSeconds));
    phasor.samplesPerBeat = rate * 60.0f / phasor.bpm;
    phasor.isPrepared = true;
    reset();
}

void QoModClock::reset() noexcept
{
    phasor.phase = 0.0f;
    phasor.lanePhase = {};
    phasor.laneStep = {};
    phasor.increment.setCurrentAndTargetValue (phasor.increment.getTargetValue());
}

void QoModClock::setTempo (float hostBpm, bool synced) noexcept
{
    phasor.isSynced = synced;
    // The floor keeps samplesPerBeat and the synced rates finite when the host reports a tempo of
    // 0.
    phasor.bpm = std::max (hostBpm, minBpm);
    phasor.samplesPerBeat = phasor.sampleRate * 60.0f / phasor.bpm;
}

void QoModClock::setRateHz (float hz) noexcept
{
    // The sign is dropped, so the phase only runs forwards. The unit is cycles per sample.
    phasor.increment.setTargetValue (std::abs (hz) / phasor.sampleRate);
}

float QoModClock::syncedRateHz (int division, int clockType, float rateMod) const noexcept
{
    // The rate control moves a synced clock in 1/32 notes per second.
    const auto thirtySecondRateHz = 1.0f / ((1.0f / phasor.bpm) * 60.0f * 4.0f * 0.03125f);
    const auto rate = CalcUtils::getSyncedRateHz (std::clamp (division, 0, maxModulatedDivision), std::max (clockType, 0), phasor.bpm)
                      + rateMod * thirtySecondRateHz;
    return std::max (std::min (rate, maxRateHz), minSyncedRateHz);
}

float QoModClock::unmodulatedSyncedRateHz (int division, int clockType) const noexcept
{
    return CalcUtils::getSyncedRateHz (division, std::max (clockType, 0), phasor.bpm);
}

float QoModClock::freeRateHz (float value, float rateMod, const Table& freeRateTable) noexcept
{
    const auto x = std::clamp (value + freeRateModScale * rateMod, minControl, maxControl);
    return std::max (std::min (freeRateTable.processSample (x), maxRateHz), minFreeRateHz);
}

void QoModClock::alignSynced (float ppq) noexcept
{
    // Beats times samplesPerBeat gives samples, and times the increment gives cycles, of which the
    // fraction is kept. At 48000 Hz, 120 bpm and 1 Hz, beat 3 is 72000 samples or 1.5 cycles, so
    // the phase is 0.5. A negative position counts like its positive mirror.
    phasor.phase = std::fmod (std::abs (ppq) * (phasor.laneStep[0] * phasor.samplesPerBeat), 1.0f);
}

void QoModClock::alignFree (float ppq, float leadBeats) noexcept
{
    // This uses the target increment instead of the lane step, so the rate must be set first. With
    // the same numbers and a lead of 0.05 beats the phase is 0.525.
    phasor.phase = std::fmod (phasor.samplesPerBeat * ((std::abs (ppq) + leadBeats) * getTargetIncrement()), 1.0f);
}
