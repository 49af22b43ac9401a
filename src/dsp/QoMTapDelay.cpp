/*
 * Runs a four-tap echo in which three taps read the plain input and the longest reads the input
 * less the feedback. process() first turns the LFO buffer into base delays in samples, then works
 * through each channel in stretches short enough that no read needs a sample pushed within the
 * same stretch. Such a stretch is read, summed, filtered and pushed in runs; where none is
 * possible, a single sample is pushed first and then read. Both paths share the feedback state, so
 * they can alternate within a block.
 */
#include "dsp/QoMTapDelay.h"

#include "dsp/QoTanh.h"
#include "dsp/QoVectorOps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double tapLineSeconds = 5.6;
constexpr double timeGlideSeconds = 0.9;
constexpr double spreadRampSeconds = 0.2;
constexpr float minDelayMs = 1.0f;
} // namespace

void QoMTapDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareShared (spec);
    const auto longest = (int) std::lround (tapLineSeconds * spec.sampleRate);
    // One sample more than the rounded length: 5.6 s at 48000 Hz gives 268801.
    for (auto* line : { &inputLine, &feedbackLine })
        line->prepare (std::max (longest, 3) + 1);
    for (auto& glide : timeSmoothers)
        glide.reset (spec.sampleRate, timeGlideSeconds);
    // As long as the LFO buffer, which also bounds n in process(), so indexing by sample stays in
    // range.
    spreads.assign ((size_t) lfoBuffer.getNumSamples(), 0.0f);
    // Before reset(), which snaps the time glides to the targets set here; the other way round
    // they would start from the old targets.
    update();
    reset();
}

void QoMTapDelay::reset()
{
    resetShared();
    for (auto* line : { &inputLine, &feedbackLine })
        line->clear();
    for (auto& glide : timeSmoothers)
        glide.setCurrentAndTargetValue (glide.getTargetValue());
    for (auto& ramp : spreadSmoothers)
        ramp.reset (sampleRate, spreadRampSeconds);
}

void QoMTapDelay::update() noexcept
{
    updateShared();
    timeSmoothers[0].setTargetValue (timeMsL);
    timeSmoothers[1].setTargetValue (timeMsR);
}

void QoMTapDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto channels = beginBlock (context);
    if (channels == 0)
        return;

    auto& block = context.getOutputBlock();
    const auto n = (int) std::min (block.getNumSamples(), (size_t) lfoBuffer.getNumSamples());

    // A fixed modulation amplitude; the LFO values become the base delay in samples.
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* d = lfoBuffer.getWritePointer (ch);
        qoVec::vsmul (d, lfoAmplitude, d, n);
        auto& time = timeSmoothers[(size_t) ch];
        // A base time of 100 ms and a scaled LFO value of 0.1 give 6.5 + 100 + 0.65 = 107.15 ms,
        // or 5143.2 samples at 48 per ms.
        for (int i = 0; i < n; ++i)
            d[i] = samplesPerMs * std::max (minDelayMs, modAmountMs + time.getNextValue() + d[i] * modAmountMs);
    }

    inputGain.process (context);

    // delays: each tap's delay over the stretch; wet: the sum of the taps' reads.
    std::array<std::array<float, maxStretch>, numTaps> delays;
    std::array<float, maxStretch> wet, read;
    for (int ch = 0; ch < std::min (channels, (int) feedbackState.size()); ++ch)
    {
        auto* x = block.getChannelPointer ((size_t) ch);
        const auto* base = lfoBuffer.getReadPointer (ch);
        auto& spread = spreadSmoothers[(size_t) ch];
        auto& state = feedbackState[(size_t) ch];
        auto& gain = feedbackSmoothers[(size_t) ch];
        // Stored up front because a stretch may end early and the delays of its later samples are
        // then worked out again; stepping the ramp there would advance it twice for one sample.
        for (int i = 0; i < n; ++i)
            spreads[(size_t) i] = spread.getNextValue();

        // With a base of 4800 samples and a spread of 0.5 the taps lie at 4800, 7200, 9600 and
        // 12000.
        const auto delayOf = [&] (int tap, int i) { return (1.0f + (float) tap * spreads[(size_t) i]) * base[i]; };
        for (int i = 0; i < n;)
        {
            // The stretch ends at the first sample where a tap reaches its own push (the
            // shortest tap's whole samples are the fewest of them).
            const auto limit = std::min (n - i, maxStretch);
            for (int tap = 0; tap < numTaps; ++tap)
                for (int k = 0; k < limit; ++k)
                    delays[(size_t) tap][(size_t) k] = delayOf (tap, i + k);
            int length = 0;
            for (; length < limit; ++length)
            {
                auto shortest = delays[0][(size_t) length];
                for (int tap = 1; tap < numTaps; ++tap)
                    shortest = std::min (shortest, delays[(size_t) tap][(size_t) length]);
                // Sample number length has that many unpushed samples of the stretch before it. A
                // steady whole delay of 3 passes at 0, 1 and 2 and stops at 3. Asking one line
                // serves both, as they are prepared to the same size.
                if (inputLine.wholeDelayOf (shortest) <= length)
                    break;
            }

            // A delay that reaches its own push: this sample alone, pushes first.
            if (length == 0)
            {
                inputLine.push (ch, x[i]);
                feedbackLine.push (ch, x[i] - state);
                auto y = 0.0f;
                for (int k = 0; k < numTaps - 1; ++k)
                    y += inputLine.pop (ch, delayOf (k, i));
                y += feedbackLine.pop (ch, delayOf (numTaps - 1, i));

                y = loopFilters (y, ch);
                x[i] = y;
                // Kept for the next sample's push, where it is subtracted from the input.
                state = qo::qodsp::tanhFloat (y * gain.getNextValue());
                ++i;
                continue;
            }

            // Each tap's reads in a run, summed in the sample by sample loop's order.
            std::fill_n (wet.data(), length, 0.0f);
            for (int tap = 0; tap < numTaps - 1; ++tap)
            {
                inputLine.popRunAfter<maxStretch> (ch, delays[(size_t) tap].data(), read.data(), length);
                for (int k = 0; k < length; ++k)
                    wet[(size_t) k] += read[(size_t) k];
            }
            feedbackLine.popRunAfter<maxStretch> (ch, delays[numTaps - 1].data(), read.data(), length);
            for (int k = 0; k < length; ++k)
                wet[(size_t) k] += read[(size_t) k];

            // Must run while x still holds the input, since the call below gets the same pointer
            // for the stretch's output.
            inputLine.pushRun (ch, x + i, length);
            runLoopStretch (ch, wet.data(), x + i, feedbackLine, length);
            i += length;
        }
    }

    endBlock (block);
}
