/*
 * Runs a modulated stereo delay with feedback, either as separate loops per channel or as one
 * ping-pong loop across both. process() scales the LFO by the depth ramp, adds the gliding delay
 * times and leaves the delays in samples in the LFO buffer, which the chosen loop then reads. Both
 * loops take stretches that can be read before anything is pushed, and fall back to one sample at
 * a time where a delay is too short for that. The feedback state carries over between stretches
 * and blocks.
 */
#include "dsp/QoModDelay.h"

#include "dsp/QoTanh.h"
#include "dsp/QoVectorOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace
{
constexpr double depthRampSeconds = 0.05;
constexpr float minModDelayMs = 1.0f;
} // namespace

void QoModDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareShared (spec);
    timeSmoother.prepare (spec.sampleRate);
    // Sized for both sides whatever the channel count, as process() fills and glides both rows
    // even for mono.
    timeBuffer.setSize (maxChannels, (int) spec.maximumBlockSize + 1);
    update();
    reset();
}

void QoModDelay::setMaximumDelay (int n)
{
    delayLine.prepare (n + 1);
    // Taken from the line itself rather than from n, so the bound follows the size the line really
    // has.
    maxDelaySamples = (float) (delayLine.getTotalSize() - 1);
}

void QoModDelay::reset()
{
    resetShared();
    delayLine.clear();
    timeSmoother.reset();
    timeBuffer.clear();
    depthSmoother.reset (sampleRate, depthRampSeconds);
    // Makes the next block that has channels snap to its delay times instead of gliding from older
    // ones.
    firstBlock = true;
}

void QoModDelay::update() noexcept
{
    updateShared();
    // Halved, so at depth 1 an LFO value of 1 moves the delay by 3.25 ms rather than 6.5 ms.
    depthSmoother.setTargetValue (depth * 0.5f);
}

void QoModDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The line's size may have changed with the handover, so the bound is read again before the
    // loops clamp delays to it. This comes ahead of the early return, so a block without channels
    // doesn't miss it.
    if (delayLine.takeHandedOver())
        maxDelaySamples = (float) (delayLine.getTotalSize() - 1);

    const auto channels = beginBlock (context);
    if (channels == 0)
        return;

    auto& block = context.getOutputBlock();
    const auto n = (int) std::min (block.getNumSamples(), (size_t) lfoBuffer.getNumSamples());
    auto* lfoL = lfoBuffer.getWritePointer (0);
    auto* lfoR = lfoBuffer.getWritePointer (1);

    for (int i = 0; i < n; ++i)
    {
        // One ramp step per sample for both sides; stepping it per channel would run the ramp at
        // double speed and give the sides different depths.
        const auto d = depthSmoother.getNextValue();
        lfoL[i] *= d;
        lfoR[i] *= d;
    }

    const float times[] = { timeMsL, timeMsR };
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        // The row starts as the constant target, and the smoother then turns it into the glide in
        // place. In the first block after a reset that step is skipped, so the constant stands.
        qoVec::vfill (times[ch], timeBuffer.getWritePointer (ch), n);
        // After a reset the times start where they are (each side at its own time).
        if (firstBlock)
            timeSmoother.snap (ch, times[ch]);
    }
    if (! firstBlock)
        timeSmoother.process (timeBuffer.getWritePointer (0), timeBuffer.getWritePointer (1), n);
    firstBlock = false;

    // The LFO values become the delays in samples: t + 6.5 ms ± 6.5 · lfo ms, at least 1 ms.
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* d = lfoBuffer.getWritePointer (ch);
        const auto* t = timeBuffer.getReadPointer (ch);
        // A time of 250 ms and a scaled LFO value of 0.5 give 250 + 6.5 + 3.25 = 259.75 ms, or
        // 12468 samples at 48 per ms.
        for (int i = 0; i < n; ++i)
            d[i] = samplesPerMs * std::max (minModDelayMs, t[i] + modAmountMs + d[i] * modAmountMs);
    }

    inputGain.process (context);

    // Ping-pong needs two channels and two feedback states; anything less runs the normal loops
    // even when it is switched on.
    if (pingPong && channels == 2 && feedbackState.size() >= 2)
        pingPongLoop (block, n);
    else
        normalLoops (block, channels, n);

    endBlock (block);
}

void QoModDelay::normalLoops (juce::dsp::AudioBlock<float> block, int channels, int n) noexcept
{
    std::array<float, maxStretch> wet;
    for (int ch = 0; ch < std::min (channels, (int) feedbackState.size()); ++ch)
    {
        auto* x = block.getChannelPointer ((size_t) ch);
        const auto* d = lfoBuffer.getReadPointer (ch);
        auto& state = feedbackState[(size_t) ch];
        auto& gain = feedbackSmoothers[(size_t) ch];
        for (int i = 0; i < n;)
        {
            const auto length = delayLine.popStretchAfter<maxStretch> (ch, d + i, maxDelaySamples, wet.data(), std::min (n - i, maxStretch));

            // A delay that reaches its own push: this sample alone, push first.
            if (length == 0)
            {
                // The feedback of the sample before is subtracted, so it returns inverted.
                delayLine.push (ch, x[i] - state);
                const auto y = loopFilters (delayLine.pop (ch, std::min (d[i], maxDelaySamples)), ch);
                x[i] = y;
                state = qo::qodsp::tanhFloat (y * gain.getNextValue());
                ++i;
                continue;
            }

            runLoopStretch (ch, wet.data(), x + i, delayLine, length);
            i += length;
        }
    }
}

void QoModDelay::pingPongLoop (juce::dsp::AudioBlock<float> block, int n) noexcept
{
    // Input reaches only the left line; the echo alternates left, right, left through the
    // cross feed. The left feedback smoother stands still.
    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    const auto* dL = lfoBuffer.getReadPointer (0);
    const auto* dR = lfoBuffer.getReadPointer (1);
    auto& gain = feedbackSmoothers[1];

    // As the delay units' loop: a stretch whose delays reach past its own pushes is read first,
    // then filtered, saturated and pushed in runs, with the sample by sample loop's results.
    std::array<float, maxStretch> wetL, wetR, pushed;
    std::array<float, maxStretch + 1> fed; // the saturated feedback before each sample
    for (int i = 0; i < n;)
    {
        auto length = delayLine.popStretchAfter<maxStretch> (0, dL + i, maxDelaySamples, wetL.data(), std::min (n - i, maxStretch));
        // The right side may shorten the stretch further. Left samples read beyond the final
        // length are dropped and read again in the next round, as i advances only by that length.
        length = std::min (length, delayLine.popStretchAfter<maxStretch> (1, dR + i, maxDelaySamples, wetR.data(), length));
        if (length == 0)
        {
            delayLine.push (0, (left[i] + right[i]) * pingPongInputGain - feedbackState[1]);
            const auto yL = loopFilters (delayLine.pop (0, std::min (dL[i], maxDelaySamples)), 0);
            // The filtered left echo feeds the right line, so a sound is heard on the left after
            // the left delay and on the right after both delays together.
            delayLine.push (1, yL);
            const auto yR = loopFilters (delayLine.pop (1, std::min (dR[i], maxDelaySamples)), 1);
            left[i] = yL;
            right[i] = yR;
            feedbackState[1] = qo::qodsp::tanhFloat (yR * gain.getNextValue());
            ++i;
            continue;
        }

        float* wets[] = { wetL.data(), wetR.data() };
        highPass.processRunThen (lowPass, juce::dsp::AudioBlock<float> (wets, 2, (size_t) length));
        // fed[k] is the feedback that sample k subtracts, and fed[k + 1] comes from its right
        // output. For a length of 3 the pushes use fed[0] to fed[2], and fed[3] carries over to
        // the next stretch. fed[0] is saturated already, so tanh starts at index 1.
        fed[0] = feedbackState[1];
        for (int k = 0; k < length; ++k)
            fed[(size_t) k + 1] = wetR[(size_t) k] * gain.getNextValue();
        qo::qodsp::tanhFloats (fed.data() + 1, fed.data() + 1, length);

        // Must come before the copies below, which overwrite the input in left and right with the
        // output.
        for (int k = 0; k < length; ++k)
            pushed[(size_t) k] = (left[i + k] + right[i + k]) * pingPongInputGain - fed[(size_t) k];
        delayLine.pushRun (0, pushed.data(), length);
        delayLine.pushRun (1, wetL.data(), length);
        std::copy_n (wetL.data(), length, left + i);
        std::copy_n (wetR.data(), length, right + i);
        feedbackState[1] = fed[(size_t) length];
        i += length;
    }
}
