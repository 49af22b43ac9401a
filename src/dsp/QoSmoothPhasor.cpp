/*
 * Writes a phase ramp into the block's first channel, with one writer while the increment glides
 * and another, using the lane state, once it settles.
 */
#include "dsp/QoSmoothPhasor.h"

#include "dsp/QoPhaseRamp.h"

void QoSmoothPhasor::process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const auto n = qoPhaseRamp::writableSamples (block, numSamples);
    if (n == 0)
        return;

    auto* out = block.getChannelPointer (0);

    if (increment.isSmoothing())
        qoPhaseRamp::writeRamping (out, n, phase, increment);
    else
        qoPhaseRamp::writeSteady (out, n, phase, increment.getCurrentValue(), lanePhase, laneStep);
}
