/*
 * Turns a control's modulation assignments into one amount, and note divisions with a tempo into
 * rates in Hz. For an amount, contribution shapes the depth, sourceValue fetches the source's
 * sample, and modSigHandler sums and clamps. The two rate functions share the bar-length table and
 * the clock factor but apply the factor differently. Nothing here keeps state between calls.
 */
#include "engine/fx/CalcUtils.h"

#include "dsp/Scurve.h"

#include <algorithm>
#include <array>

namespace CalcUtils
{
namespace
{
    // Length of one note in bars, by division index.
    constexpr std::array<float, 15> barsPerStep { 128.0f, 64.0f, 32.0f, 16.0f, 8.0f, 4.0f, 2.0f, 1.0f,
                                                  1.0f / 2.0f, 1.0f / 4.0f, 1.0f / 8.0f, 1.0f / 16.0f,
                                                  1.0f / 32.0f, 1.0f / 64.0f, 1.0f / 128.0f };

    // The first division whose clock factor divides the cycle instead of scaling it.
    constexpr int firstDividedDivision = 7;

    constexpr float tripletFactor = 0.666667f;
    constexpr float dottedFactor = 1.5f;
    constexpr float outOfRangeRateHz = 0.0625f;
    constexpr float outOfRangeSyncedRateHz = 1.0f;
    constexpr float minBpm = 10.0f;
    constexpr float maxModAmount = 0.9999999f;

    float sourceValue (const juce::dsp::AudioBlock<float>& modBlock, int source, int blockLength,
                       int sampleIndex) noexcept
    {
        const auto channel = source - 1;
        const auto length = (int) modBlock.getNumSamples();
        if (channel >= (int) modBlock.getNumChannels() || length < 1)
            return 0.0f;

        const auto* samples = modBlock.getChannelPointer ((size_t) channel);
        // This is the signed maximum, not the peak: samples of −0.9 and 0.2 give 0.2.
        if (sampleIndex < 0)
            return juce::FloatVectorOperations::findMaximum (samples, length);

        // With sampleIndex 128 and a 64-sample block, sample 63 is read. The outer clamp also
        // covers a view shorter than the block and a block length of 0.
        return samples[juce::jlimit (0, length - 1, std::min (sampleIndex, blockLength - 1))];
    }

    float contribution (const juce::dsp::AudioBlock<float>& modBlock, const Scurve& curves, int source,
                        float depth, int curveIndex, int blockLength, int sampleIndex) noexcept
    {
        if (source < 1)
            return 0.0f;
        const auto shapedDepth = curves.shapeDepth (curveIndex, depth);
        if (shapedDepth == 0.0f)
            return 0.0f;
        return shapedDepth * sourceValue (modBlock, source, blockLength, sampleIndex);
    }
} // namespace

float clockFactor (int clockType) noexcept
{
    return clockType == 2 ? dottedFactor : (clockType == 1 ? tripletFactor : 1.0f);
}

void modSigHandler (float& amount, const juce::dsp::AudioBlock<float>& modBlock, const MyParam<float>& control,
                    const Scurve& curves, int blockLength, int sampleIndex, int numAssignments,
                    int curveIndex) noexcept
{
    // Written before the early return, so an unmodulated control never leaves the caller a stale
    // amount.
    amount = 0.0f;
    if ((numAssignments != 1 && numAssignments != 2) || ! control.isModulated)
        return;

    auto sum = contribution (modBlock, curves, control.modSrcA, control.modDepthA, curveIndex, blockLength, sampleIndex);
    if (numAssignments == 2)
        sum += contribution (modBlock, curves, control.modSrcB, control.modDepthB, curveIndex, blockLength, sampleIndex);

    // Only the sum is clamped, so opposite assignments cancel first: 0.8 and −0.7 give 0.1, while
    // 0.8 and 0.7 give 0.9999999.
    amount = juce::jlimit (-maxModAmount, maxModAmount, sum);
}

float getSyncedRateHz (int division, int clockType, float bpm) noexcept
{
    const auto factor = clockFactor (clockType);

    if (division < 0 || division >= (int) barsPerStep.size())
        return outOfRangeSyncedRateHz;

    // A bar is four beats, so 120 bpm gives 2 s.
    const auto barSeconds = (1.0f / std::max (bpm, minBpm)) * 60.0f * 4.0f;
    const auto bars = barsPerStep[(size_t) division];
    // At 120 bpm, division 9 (1/4 bar) lasts 2 / 4 = 0.5 s, or 2 Hz; as a triplet it lasts 2 / (4
    // × 0.666667) = 0.75 s. Division 6 (2 bars) as a triplet shortens from 4 s to 2.67 s.
    const auto periodSeconds = division < firstDividedDivision ? bars * factor * barSeconds
                                                               : barSeconds / ((1.0f / bars) * factor);
    return 1.0f / periodSeconds;
}

float getStaepSqSyncedRateHz (int division, int clockType, float bpm) noexcept
{
    const auto factor = clockFactor (clockType);

    if (division < 0 || division >= (int) barsPerStep.size())
        return outOfRangeRateHz;

    const auto barSeconds = (60.0f / bpm) * 4.0f;
    const auto stepSeconds = barSeconds * barsPerStep[(size_t) division] * factor;
    // One cycle spans 16 steps, hence 1/16. Division 9 at 120 bpm has 0.5 s steps, so the cycle
    // takes 8 s and the rate is 0.125 Hz.
    return (1.0f / stepSeconds) * 0.0625f;
}
} // namespace CalcUtils
