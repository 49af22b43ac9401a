/*
 * Derives one gain per sample from the block's side chain and multiplies every channel by it. The
 * setters store the law and work out its terms ahead of the sample loop. prepare() has to run
 * before process(), since it sizes the scratch and redoes the coefficients that depend on the
 * rate. Detector and gain carry on from piece to piece and from block to block.
 */
#include "dsp/QoCompressor.h"

#include "dsp/QoFastMath.h"
#include "dsp/QoSideChain.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float minSampleRate = 8000.0f;
} // namespace

QoCompressor::QoCompressor()
{
    updateRatioTerms();
    updateTimeCoefficients();
}

void QoCompressor::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = std::max ((float) spec.sampleRate, minSampleRate);
    updateTimeCoefficients();
    // At least one sample, because process() advances by this size and a step of zero would never
    // reach the end.
    scratch.setSize (2, (int) std::max<juce::uint32> (spec.maximumBlockSize, 1));
    reset();
}

void QoCompressor::reset()
{
    scratch.clear();
    detector = 0.0f;
    gain = 1.0f;
}

void QoCompressor::setThreshold (float linearThreshold) noexcept
{
    threshold = linearThreshold;
    updateRatioTerms();
}

void QoCompressor::setRatio (float newRatio) noexcept
{
    ratio = newRatio;
    updateRatioTerms();
}

void QoCompressor::updateRatioTerms() noexcept
{
    // A ratio of 1 or less gives exponent 0 and factor 1, hence unity gain. With T = 0.25 and R =
    // 2 the exponent is −0.5 and the factor 0.5: a detector at 1 gets gain 0.5, and one at T gets
    // 1, so the curve meets unity at the threshold without a jump.
    const auto inverse = 1.0f / std::max (ratio, 1.0f);
    exponent = inverse - 1.0f;
    factor = std::pow (threshold, 1.0f - inverse);
}

void QoCompressor::setAttackSeconds (float seconds) noexcept
{
    attackSeconds = seconds;
    attackCoef = qo::qodsp::onePoleCoefficient (std::max (sampleRate * seconds, 1.0f));
}

void QoCompressor::setReleaseSeconds (float seconds) noexcept
{
    releaseSeconds = seconds;
    releaseCoef = qo::qodsp::onePoleCoefficient (std::max (sampleRate * seconds, 1.0f));
    detectorReleaseCoef = qo::qodsp::onePoleCoefficient (std::max (0.25f * sampleRate * seconds, 1.0f));
}

void QoCompressor::updateTimeCoefficients() noexcept
{
    setAttackSeconds (attackSeconds);
    setReleaseSeconds (releaseSeconds);
}

void QoCompressor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0)
        return;

    // Cleared once per block, as the pieces only raise them; a bypassed block keeps the previous
    // readings.
    inputPeak = 0.0f;
    gainPeak = 0.0f;
    const auto total = block.getNumSamples();
    const auto capacity = (size_t) scratch.getNumSamples();
    for (size_t start = 0; start < total; start += capacity)
        processPiece (block, start, (int) std::min (capacity, total - start));
}

void QoCompressor::processPiece (juce::dsp::AudioBlock<float> block, size_t start, int n) noexcept
{
    auto* magnitude = scratch.getWritePointer (0);
    auto* gains = scratch.getWritePointer (1);

    // The gain row holds the signed side chain only until its magnitude is taken; the loop then
    // overwrites it.
    qoSignedStereoMax (block, start, gains, n);
    qoVec::vabs (gains, magnitude, n);
    inputPeak = std::max (inputPeak, juce::FloatVectorOperations::findMaximum (magnitude, n));

    for (int i = 0; i < n; ++i)
    {
        const auto x = magnitude[i];
        detector = x >= detector ? x : x + detectorReleaseCoef * (detector - x);

        // powf only above the threshold, where the gain computer acts.
        const auto target = detector <= threshold ? 1.0f : factor * std::pow (detector, exponent);
        // The coefficient is the share of the old distance to the target that remains after this
        // sample.
        gain = target + (target < gain ? attackCoef : releaseCoef) * (gain - target);
        gains[i] = gain;
    }

    gainPeak = std::max (gainPeak, juce::FloatVectorOperations::findMaximum (gains, n));

    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* samples = block.getChannelPointer (ch) + start;
        qoVec::vmul (samples, gains, samples, n);
    }
}
