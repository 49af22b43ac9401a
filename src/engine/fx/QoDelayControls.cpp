/*
 * Converts the delay controls' positions into seconds, ratios, gains and cutoffs. The functions
 * are stateless; LoopCutoff alone keeps a ramp between blocks and writes to its filter only when
 * needed.
 */
#include "engine/fx/QoDelayControls.h"

#include "dsp/QoFastMath.h"
#include "engine/fx/CalcUtils.h"
#include "dsp/filters/QoFilterLimits.h"
#include "model/QoNumeric.h"

#include <cmath>

namespace qoDelayControls
{
namespace
{
    constexpr float timeLawSlope = 3.506558f;
    constexpr int maxSyncIndex = 7;
    constexpr float minOffsetRatio = 0.67f;
    constexpr float offsetRatioSpan = 0.66333336f;
    constexpr float minPosition = 0.00001f, maxPosition = 0.999999f;
} // namespace

float leftSecondsFor (const DelayDataBase& d, float freeKnob, float bpmInverse, float modulation) noexcept
{
    if (d.syncOn)
    {
        const auto index = juce::jlimit (0, maxSyncIndex, qo::truncateToInt (d.syncDivision.value));
        const auto factor = CalcUtils::clockFactor (d.clockType);
        // 1.875 s per bpm is a 1/128 note; each index doubles it up to a whole bar.
        const auto secondsPerBpm = 1.875f * (float) (1 << index);
        // Index 5 gives 1.875 × 32 = 60, which at 120 bpm is 0.5 s, a quarter note. Negative
        // modulation can push the sum below zero, so the caller has to clamp it.
        return bpmInverse * factor * secondsPerBpm + 0.5f * modulation;
    }

    return qo::qodsp::padeExp (timeLawSlope * (freeKnob - 1.0f)) + 0.5f * modulation;
}

float offsetRatioFor (float offset, float modulation) noexcept
{
    // The formula would give about 1.0017 at 0.5, leaving the right side slightly late, so the
    // unmodulated centre is handled apart.
    if (offset == 0.5f && modulation == 0.0f)
        return 1.0f;
    const auto s = offset + modulation;
    return s < 1.0e-8f ? minOffsetRatio : minOffsetRatio + offsetRatioSpan * std::min (s, 1.0f);
}

float lfoRateHzFor (float position) noexcept
{
    const auto x = juce::jlimit (0.00001f, 1.0f, position);
    return 0.05f + 19.95f * (std::exp (x * 5.7037826f) - 1.0f) / 299.0f;
}

float lfoDelayLeftSecondsFor (const DelayDataBase& d, float bpmInverse, float modulation) noexcept
{
    const auto left = leftSecondsFor (d, juce::jlimit (1.0e-8f, 1.0f, d.time.value), bpmInverse, modulation);
    return left < 0.03f ? 0.03f : std::min (left, 1.0f);
}

float inputGainFor (float position) noexcept
{
    const auto x = juce::jlimit (0.000001f, 1.0f, position);
    // Position 0.5 gives −27 dB, a gain of about 0.045.
    return std::pow (10.0f, (66.0f * x - 60.0f) / 20.0f);
}

void LoopCutoff::prepare (int steps) noexcept
{
    position.reset (steps);
    snap();
}

void LoopCutoff::update (float target, bool refresh, double sampleRate, QoTptOnePole<float>& filter) noexcept
{
    position.setTargetValue (juce::jlimit (minPosition, maxPosition, target));
    // Read before the step: on the ramp's last step isSmoothing turns false, and checking
    // afterwards would skip the final cutoff.
    const auto moved = position.isSmoothing();
    const auto p = juce::jlimit (minPosition, maxPosition, position.getNextValue());
    if (! moved && ! refresh)
        return;

    // Interpolating logarithms gives equal ratios for equal travel: halfway from 20 to 1500 Hz is
    // about 173 Hz, not 760.
    const auto hz = std::exp (std::log (lowHz) + p * (std::log (highHz) - std::log (lowHz)));
    filter.setCutoffFrequency (std::min (hz, QoFilterLimits::nyquistGuard ((float) sampleRate)));
}
} // namespace qoDelayControls
