/*
 * Sets up the band's ramps and, once per chunk, derives the coefficients that processChunk()
 * copies before its sample loop.
 */
#include "dsp/filters/FormantBp2.h"

#include "dsp/filters/QoFilterLimits.h"
#include "dsp/filters/QoSvfDesign.h"

#include <cmath>

void FormantBp2::prepare (double newSampleRate) noexcept
{
    sampleRate = std::max ((float) newSampleRate, QoFilterLimits::minDesignRate);
    reciprocalRate = 1.0f / sampleRate;
    levelRamp.reset ((int) std::floor (sampleRate * levelRampSeconds));
    qRamp.reset ((int) std::floor (sampleRate * qRampSeconds));
    states.fill ({});
    // Comes after qRamp.reset(), which snaps to the old target, so Q ramps from there.
    qRamp.setTargetValue (preparedQ);
}

void FormantBp2::reset() noexcept
{
    levelRamp.setCurrentAndTargetValue (levelRamp.getTargetValue());
    qRamp.setCurrentAndTargetValue (qRamp.getTargetValue());
    states.fill ({});
}

void FormantBp2::updateCoefficients() noexcept
{
    // Covers a fixed share of the remaining distance: with 0.1, a glide from 0 to 500 Hz reaches
    // 50, then 95.
    currentFrequency += (targetFrequency - currentFrequency) * glideCoefficient;
    // One step per chunk, so the ramp's length counts chunks.
    const auto q = qRamp.getNextValue();

    // The rational tangent stays accurate (and finite) only below its pole at pi/2.
    const auto centre = std::min (currentFrequency, QoFilterLimits::nyquistGuard (sampleRate));
    g = juce::dsp::FastMathApproximations::tan (juce::MathConstants<float>::pi * centre * reciprocalRate);
    R2 = 1.0f / q;
    h = QoSvfDesign::damping (g, R2);
}
