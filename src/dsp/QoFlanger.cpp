/*
 * Runs a swept delay with filtered, saturated feedback over each channel and blends it with the
 * input. For each piece the mixer takes the dry samples, the sweep works out the delay times of
 * the whole piece, and the loop then replaces the samples with the filtered delay output. The loop
 * has two routes, sample by sample or in stretches, which share the feedback state and the gain
 * ramp, so a change to one must be matched in the other.
 */
#include "dsp/QoFlanger.h"

#include "dsp/QoBlockPieces.h"
#include "dsp/QoTanh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double baseRampSeconds = 0.055, rampSeconds = 0.05, offsetRampSeconds = 0.0001;
constexpr double delaySeconds = 0.3;
} // namespace

QoFlanger::QoFlanger()
{
    // The phase offset of 0.75 starts the sine at its lowest point: 0 at x = 0, 1 at x = 0.5. The
    // squared triangle below has the same ends and peak, with 0.25 at x = 0.25.
    shapes[0].initialise ([] (float x) { return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (x + 0.75f)); },
                          0.0f, 1.0f, 128);
    shapes[1].initialise ([] (float x)
                          {
                              const auto t = 1.0f - 2.0f * std::abs (x - 0.5f);
                              return t * t;
                          },
                          0.0f, 1.0f, 128);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoFlanger::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto stereo = qoBlock::twoChannels (spec);
    maxBlock = spec.maximumBlockSize;

    sweep.prepare (stereo);
    loopFilters.prepare (spec.sampleRate);
    delay.setMaximumDelayInSamples (std::max ((int) (delaySeconds * spec.sampleRate), 3));
    delay.prepare (stereo);
    mixer.prepare (stereo);
    // The order matters: update() sets the targets and reset() then snaps the ramps to them, so
    // the first block starts at the field values instead of gliding there. reset() also reads the
    // sweep's sample rate, so the sweep is prepared earlier.
    update();
    reset();
}

void QoFlanger::reset()
{
    feedbackState = {};
    delay.reset();
    mixer.reset();
    sweep.reset (baseRampSeconds, rampSeconds);
    for (auto& gain : feedbackGain)
        gain.reset ((int) std::floor (sweep.sampleRate * rampSeconds));
    // This ramp advances once per update() call, not per sample: at 48000 Hz its floor (4.8) = 4
    // steps last four calls.
    offsetSmoother.reset ((int) std::floor (sweep.sampleRate * offsetRampSeconds));
    loopFilters.reset();
}

void QoFlanger::update() noexcept
{
    sweep.setRate (rate);
    offsetSmoother.setTargetValue (stereoOffset);
    sweep.phasor.stereoOffset.setTargetValue (offsetSmoother.getNextValue());
    sweep.depth.setTargetValue (depth);
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, mix));
    for (auto& base : sweep.baseDelayMs)
        base.setTargetValue (baseDelayMs);
    // The sign is part of the ramped gain, so inverting a feedback of 0.5 glides through 0 to −0.5
    // without a jump.
    for (auto& gain : feedbackGain)
        gain.setTargetValue (invertFeedback ? -feedback : feedback);
}

void QoFlanger::setHighPassCutoff (float hz) noexcept
{
    loopFilters.setLowCut (hz);
}

void QoFlanger::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    qoBlock::processInPieces (context, 2, maxBlock, [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void QoFlanger::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = block.getNumChannels();
    const auto n = block.getNumSamples();

    mixer.pushDrySamples (block);
    const auto times = sweep.delayTimes (shapes[(size_t) juce::jlimit (0, 1, waveform)], swingMs, channels, n);
    // Reads at or beyond this delay meet the slot that the same step's push fills.
    const auto wrappingDelay = (float) delay.getMaximumDelayInSamples();

    // One channel runs to its end before the next starts, so each has its own gain ramp; a shared
    // one would already be n samples further on for the second channel.
    for (size_t c = 0; c < channels; ++c)
    {
        auto* samples = block.getChannelPointer (c);
        const auto* d = times.getChannelPointer (c);
        auto& state = feedbackState[c];
        auto& gain = feedbackGain[c];
        const auto ch = (int) c;

        auto runSample = [&] (size_t i) noexcept
        {
            delay.pushSample (ch, samples[i] + state);
            const auto y = loopFilters.processSample (ch, qoBlock::popClamped (delay, ch, d[i] + (float) readOffsetSamples));
            samples[i] = y;
            state = qo::qodsp::tanhFloat (gain.getNextValue() * y);
        };

        // Every read lies more than readOffsetSamples behind the newest sample, so no read of a
        // stretch that long meets a sample the stretch pushes: its reads and loop filters run
        // first, its feedback is saturated over the stretch at once, and its pushes come last.
        for (size_t start = 0; start < n; start += stretchLength)
        {
            const auto length = std::min (stretchLength, n - start);
            // Checks the whole stretch before choosing the route. With t = 0 the last of 31
            // samples, start + 30, reads start − 1, which was pushed before the stretch; a
            // negative t could reach into it.
            const auto readsBehind = std::all_of (d + start, d + start + length, [wrappingDelay] (float t)
                                                  { return t >= 0.0f && t + (float) readOffsetSamples < wrappingDelay; });
            if (! readsBehind)
            {
                for (auto i = start; i < start + length; ++i)
                    runSample (i);
                continue;
            }

            std::array<float, stretchLength> input, fed;
            for (size_t k = 0; k < length; ++k)
            {
                const auto i = start + k;
                // Kept because the output overwrites this sample before the delay line has
                // received it.
                input[k] = samples[i];
                const auto y = loopFilters.processSample (ch, qoBlock::popClamped (delay, ch, d[i] + (float) readOffsetSamples));
                samples[i] = y;
                fed[k] = gain.getNextValue() * y;
            }
            qo::qodsp::tanhFloats (fed.data(), fed.data(), (int) length);
            for (size_t k = 0; k < length; ++k)
            {
                // The feedback lags one sample: the first push takes the state left by the
                // previous stretch, push k takes fed[k − 1], and the last value waits for the next
                // stretch.
                delay.pushSample (ch, input[k] + state);
                state = fed[k];
            }
        }
    }

    mixer.mixWetSamples (block);
}
