/*
 * Turns the control positions into hertz once per block, runs the carriers at those frequencies
 * and blends the two sidebands they produce. Modulator, phases and sideband mixer come from the
 * base class. The upper sideband must be pushed to the mixer as its dry signal before the lower
 * one takes its place in the block.
 */
#include "dsp/QoFreqShifter.h"

#include "dsp/QoFastMath.h"
#include "dsp/QoVectorOps.h"

#include <cmath>

namespace
{
constexpr float controlRampSeconds = 0.0003f;
constexpr float shifterOutputGain = 0.45f;
constexpr float coarseSpanHz = 1000.1f;
constexpr float fineSpanHz = 100.0f;
} // namespace

float QoFreqShifter::shiftHz (float coarse, float fine) noexcept
{
    float hz = 0.0f;
    if (coarse != 0.5f)
    {
        const auto a = (float) std::abs (2.0 * (double) coarse - 1.0);
        // For c = 0.75, a is 0.5 and the shift about 0.183 · 1000.1 + 1 = 184 Hz. The added 1
        // makes the smallest coarse shift 1 Hz.
        const auto magnitude = qo::qodsp::padeExp20Curve (a) * coarseSpanHz + 1.0f;
        hz += coarse < 0.5f ? -magnitude : magnitude;
    }
    if (fine != 0.5f)
    {
        const auto magnitude = std::floor (fineSpanHz * std::abs (2.0f * fine - 1.0f));
        hz += fine < 0.5f ? -magnitude : magnitude;
    }
    return hz;
}

void QoFreqShifter::reset()
{
    QoQuadratureModulator::reset();
    const auto steps = (int) std::floor (sampleRate * controlRampSeconds);
    for (auto* control : { &coarseShift, &fineShift, &lrSpread })
    {
        control->reset (steps);
        // Discards targets set earlier, so the owner has to write them after a reset.
        control->setCurrentAndTargetValue (0.5f);
    }
}

void QoFreqShifter::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // A bypassed block keeps its level, and the phases and control ramps stand still.
    if (context.isBypassed)
        return;

    auto block = processedChannels (context);
    const auto n = (int) block.getNumSamples();
    const auto left = shiftHz (coarseShift.getNextValue(), fineShift.getNextValue());
    runCarrier (phasorLeft, left, 0, n);

    // While the spread rests at its middle the right carrier is the left one; its own phase
    // waits where it was.
    if (! lrSpread.isSmoothing() && lrSpread.getTargetValue() == 0.5f)
        shareLeftCarrier();
    else
        runCarrier (phasorRight, rightShiftHz (left, lrSpread.getNextValue()), 2, n);

    modulate (block);
    upperSideband (block);
    sidebandMixer.pushDrySamples (block);
    lowerSideband (block);
    sidebandMixer.mixWetSamples (block);
    block.multiplyBy (shifterOutputGain);
}
