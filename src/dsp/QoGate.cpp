/*
 * Computes one gain per sample from a detector shared by all channels and multiplies each channel
 * by it. Every piece makes its side chain, turns it into gains in the same scratch and applies
 * them, so the detector hears the ungated input. RMS mean and envelope carry on between pieces and
 * blocks, while the level readings start afresh with each processed block.
 */
#include "dsp/QoGate.h"

#include "dsp/QoSideChain.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float rmsSeconds = 0.01f;
constexpr float silentInput = 0.001f;
constexpr size_t rangeTablePoints = 128;
constexpr float decibelsToNepers = 0.11512925f; // ln 10 / 20
// A closed gate's envelope stalls one float step below 1 (its step towards 1 rounds away), so a
// −100 dB range reaches −99.999994 dB at most: the last 0.0001 dB count as silence.
constexpr float silentFrom = -99.9999f;
} // namespace

QoGate::QoGate()
{
    rangeTable.initialise ([] (float x) { return x == 1.0f ? 1.0e-8f : 1.0f / (1.0f + 9.0f * x); }, 0.0f, 1.0f,
                           rangeTablePoints);
    envelope.setLevelCalculationType (juce::dsp::BallisticsFilterLevelCalculationType::peak);
}

void QoGate::prepare (const juce::dsp::ProcessSpec& spec)
{
    // At 48000 Hz this is 1 − exp (−1/480), about 0.00208 per sample.
    rmsCoef = 1.0f - (float) std::exp (-1.0 / (rmsSeconds * spec.sampleRate));
    envelope.prepare ({ spec.sampleRate, spec.maximumBlockSize, 1 });
    scratch.setSize (1, (int) std::max<juce::uint32> (spec.maximumBlockSize, 1));
    reset();
}

void QoGate::reset()
{
    // The owner's threshold is lost here and has to be written again before the next block.
    threshold = 1.0f;
    scratch.clear();
    envelope.reset();
}

float QoGate::rangeDecibelsAt (float control) const noexcept
{
    const auto r = rangeTable.processSample (control);
    return r > 0.0f ? std::max (20.0f * std::log10 (r), lowestRangeDb) : lowestRangeDb;
}

void QoGate::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    const auto total = block.getNumSamples();
    if (context.isBypassed || block.getNumChannels() == 0 || total == 0)
        return;

    // Cleared only after the early return, so a bypassed or empty block keeps the last readings.
    inputLevel = 0.0f;
    float largestGain = 0.0f, firstRms = 0.0f;
    const auto capacity = (size_t) scratch.getNumSamples();
    for (size_t start = 0; start < total; start += capacity)
        largestGain = std::max (largestGain, processPiece (block, start, (int) std::min (capacity, total - start),
                                                           start == 0 ? &firstRms : nullptr));

    if (total > 1)
        gainLevel = firstRms <= silentInput ? 1.0f : largestGain;
}

float QoGate::processPiece (juce::dsp::AudioBlock<float> block, size_t start, int n, float* firstRms) noexcept
{
    auto* work = scratch.getWritePointer (0);
    qoSignedStereoMax (block, start, work, n);

    float largestGain = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        // The side-chain sample is used up here, before its slot in work receives the gain further
        // down.
        meanSquare = meanSquare * (1.0f - rmsCoef) + work[i] * work[i] * rmsCoef;
        const auto rms = std::sqrt (meanSquare);
        inputLevel = std::max (inputLevel, rms);
        if (i == 0 && firstRms != nullptr)
            *firstRms = rms;

        const auto closed = rms < threshold ? 1.0f : 0.0f;
        // The envelope scales decibels, not the gain itself: half closed with a range of −20 dB
        // gives −10 dB, a gain of about 0.316.
        const auto attenuation = envelope.processSample (0, closed) * rangeDb;
        work[i] = attenuation <= silentFrom ? 0.0f : std::exp (attenuation * decibelsToNepers);
        largestGain = std::max (largestGain, work[i]);
    }

    // Gains are applied only once the piece's side chain has been read, and alike to every
    // channel, so the balance between channels holds.
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* samples = block.getChannelPointer (ch) + start;
        qoVec::vmul (samples, work, samples, n);
    }
    return largestGain;
}
