/*
 * Turns the recent peak level into a gain and applies it to a delayed copy of the signal.
 * process() cuts a block into pieces that fit scratch, and processPiece() takes each through three
 * passes: magnitudes, gains, then delay and multiplication. Envelope, peak queue and write index
 * carry over between pieces, so the cuts don't alter the result. prepare() must come first, since
 * it sizes both buffers.
 */
#include "dsp/QoLimiter.h"

#include "dsp/QoVectorOps.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float leftAfterOneTimeConstant = 0.01f;
constexpr float coefWhereNotFinite = 0.009f;
} // namespace

void EnvDetectorForLimiter::setTc (float seconds) noexcept
{
    timeConstant = seconds;
    setCoef();
}

void EnvDetectorForLimiter::setSampleRate (float rate) noexcept
{
    sampleRate = rate;
    setCoef();
}

QoLimiter::FastEnvelope::FastEnvelope (float seconds, float initialCoef) noexcept
{
    timeConstant = seconds;
    coef = initialCoef;
}

void QoLimiter::FastEnvelope::setCoef() noexcept
{
    // At 0.001 s and 48000 Hz the exponent is 1/48, which gives about 0.9085. A time constant of 0
    // gives 0.01 to the power of infinity, which is 0 and finite, so the envelope then jumps at
    // once.
    const auto c = std::pow (leftAfterOneTimeConstant, 1.0f / (timeConstant * sampleRate));
    coef = std::isfinite (c) ? c : coefWhereNotFinite;
}

void QoLimiter::prepare (const juce::dsp::ProcessSpec& spec)
{
    attackDetector.setSampleRate ((float) spec.sampleRate);
    releaseDetector.setSampleRate ((float) spec.sampleRate);
    delay.setSize ((int) juce::jlimit<juce::uint32> (1, maxChannels, spec.numChannels), delaySize);
    // At least one sample, as process() advances by this size and would never end on 0.
    scratch.setSize (maxChannels, (int) std::max<juce::uint32> (spec.maximumBlockSize, 1));
    needsReset = true;
    reset();
}

void QoLimiter::reset()
{
    if (! needsReset)
        return;

    delay.clear();
    scratch.clear();
    peakCount = 0;
    excess = 0.0f;
    writeIndex = 0;
    needsReset = false;
}

void QoLimiter::setLookAhead (int samples) noexcept
{
    lookAhead = juce::jlimit (0, maxLookAhead, samples);
}

float QoLimiter::holdPeak (float x) noexcept
{
    // The oldest value leaves once it is lookAhead + 1 samples old; smaller values than x can
    // never be the largest again. At most lookAhead + 1 values stay, within the queue's size.
    if (peakCount > 0 && now - peakTimes[(size_t) peakFront] > (juce::uint32) lookAhead)
    {
        peakFront = (peakFront + 1) & delayMask;
        --peakCount;
    }
    while (peakCount > 0 && peakValues[(size_t) ((peakFront + peakCount - 1) & delayMask)] <= x)
        --peakCount;

    const auto back = (size_t) ((peakFront + peakCount) & delayMask);
    peakValues[back] = x;
    // Unsigned, so an age taken as now minus this time stays right when the counter wraps.
    peakTimes[back] = now++;
    ++peakCount;
    return peakValues[(size_t) peakFront];
}

void QoLimiter::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    if (block.getNumChannels() == 0)
        return;

    needsReset = true;
    const auto total = block.getNumSamples();
    const auto capacity = (size_t) scratch.getNumSamples();
    for (size_t start = 0; start < total; start += capacity)
        processPiece (block, start, (int) std::min (capacity, total - start));
}

void QoLimiter::processPiece (juce::dsp::AudioBlock<float> block, size_t start, int n) noexcept
{
    const auto channels = std::min ((int) block.getNumChannels(), delay.getNumChannels());
    auto* gain = scratch.getWritePointer (0);

    qoVec::vabs (block.getChannelPointer (0) + start, gain, n);
    if (channels == 2)
    {
        auto* right = scratch.getWritePointer (1);
        qoVec::vabs (block.getChannelPointer (1) + start, right, n);
        qoVec::vmax (gain, right, gain, n);
    }

    // The envelope in a local, so that it stays in a register across the gains' stores.
    const auto attackCoef = attackDetector.getCoef(), releaseCoef = releaseDetector.getCoef();
    auto e = excess;
    for (int i = 0; i < n; ++i)
    {
        // The floor at the threshold keeps held at 0 or above, so quiet input lets the excess
        // decay towards 0.
        const auto held = holdPeak (std::max (gain[i], threshold)) - threshold;
        e = held + (held > e ? attackCoef : releaseCoef) * (e - held);
        // With threshold 0.5 and excess 0.5 the gain is 0.5 / 1.0, which brings a peak of 1.0 down
        // to 0.5. An excess of 0 skips the division, which would be 0 / 0 at a threshold of 0.
        gain[i] = e > 0.0f ? threshold / (threshold + e) : 1.0f;
    }
    excess = e;

    // Written before it is read, so a look-ahead of 0 passes the sample straight through.
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* samples = block.getChannelPointer ((size_t) ch) + start;
        auto* line = delay.getWritePointer (ch);
        auto w = writeIndex;
        for (int i = 0; i < n; ++i)
        {
            line[w] = samples[i];
            // The mask also wraps negative positions: w = 3 with a look-ahead of 5 gives -2 & 1023
            // = 1022.
            samples[i] = line[(w - lookAhead) & delayMask] * gain[i];
            w = (w + 1) & delayMask;
        }
    }
    writeIndex = (writeIndex + n) & delayMask;
}
