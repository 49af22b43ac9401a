/*
 * Runs a saturating comb loop with an all-pass inside it over a block, in place. Each piece of the
 * block saves its dry input, reads its targets once, runs the per-sample loop, takes the output
 * gain and is blended with the saved input. Tunings become target times once per piece, while the
 * smoother moves the actual times every sample. loopIn and apIn carry the fed-back values from one
 * sample, and one piece, to the next. Call snapDelayTimes() after prepare(), which zeroes the time
 * glides, or the times climb from 0.
 */
#include "dsp/QoDualComb.h"

#include "dsp/QoFastMath.h"
#include "dsp/QoTanh.h"
#include "dsp/filters/QoFilterLimits.h"

#include <algorithm>
#include <cmath>

namespace dualcomb
{
struct TimeRange
{
    float low, high;
};

// Seconds of the short and the long range.
constexpr std::array<TimeRange, 2> timeRanges { { { 0.001f, 0.035f }, { 0.001f, 0.3f } } };

constexpr float smootherSeconds = 0.001f;
constexpr double gainRampSeconds = 0.04;
constexpr float highPassHz = 120.0f;
constexpr float lowPassHz = 13000.0f;
constexpr float minRate = 1000.0f;
constexpr float directShare = 0.3f;
constexpr float crossTime1 = 1.1f, crossTime2 = 0.9f;

/** The loop gain of a feedback amount: 0.3 at 0, 0.999 at 1. */
float loopGain (float feedback) noexcept
{
    // Feedback 0.5 gives 0.3 + 0.699 · 0.812, about 0.868. The clamp keeps pow from returning NaN
    // for a negative base; the gain stays within 0.999 only for amounts up to 1.
    return 0.3f + 0.699f * std::pow (std::max (feedback, 0.0f), 0.3f);
}
} // namespace dualcomb

QoDualComb::QoDualComb()
{
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    outputGain.setGainLinear (1.0f);
    outputGain.setRampDurationSeconds (dualcomb::gainRampSeconds);
    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

float QoDualComb::timeForTune (float tune, std::uint8_t range) noexcept
{
    const auto& r = dualcomb::timeRanges[range == 0 ? 0 : 1];
    // Tune 0.5 puts the curve at about 0.183, which is 7.2 ms in the short range and 55.6 ms in
    // the long one.
    return r.low + (r.high - r.low) * qo::qodsp::padeExp20Curve (tune);
}

void QoDualComb::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRateF = (float) spec.sampleRate;
    maxBlock = spec.maximumBlockSize;
    preparedChannels = spec.numChannels;

    // 44 steps at 44.1 kHz. processPiece takes one step per piece, so the glide's real length
    // depends on the piece size.
    const auto steps = (int) (dualcomb::smootherSeconds * sampleRateF);
    feedbackSmoother.reset (steps);
    toneSmoother.reset (steps);

    for (auto* comb : { &comb1, &comb2 })
    {
        comb->rate = std::max (sampleRateF, dualcomb::minRate);
        comb->makeDelayLineWithSec (lineSeconds);
    }

    outputGain.prepare (spec);
    dryWetMixer.prepare (spec);
    highPass.prepare (spec);
    highPass.setCutoffFrequency (dualcomb::highPassHz);
    lowPass.prepare (spec);
    // Below 26.5 kHz the loop's 13 kHz would lie past Nyquist, where the filter blows up.
    lowPass.setCutoffFrequency (std::min (dualcomb::lowPassHz, QoFilterLimits::nyquistGuard (sampleRateF)));
    timeSmoother.prepare();
    reset();
}

void QoDualComb::reset()
{
    comb1.clear();
    comb2.clear();
    // The targets survive a reset; only the ramps towards them are cut short.
    feedbackSmoother.setCurrentAndTargetValue (feedbackSmoother.getTargetValue());
    toneSmoother.setCurrentAndTargetValue (toneSmoother.getTargetValue());
    outputGain.reset();
    dryWetMixer.reset();
    highPass.reset();
    lowPass.reset();
}

void QoDualComb::snapDelayTimes() noexcept
{
    time1 = timeForTune (tune1, range1);
    time2 = timeForTune (tune2, range2);
    timeSmoother.setState (0, time1);
    timeSmoother.setState (1, time2);
}

void QoDualComb::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // With a maxBlock of 0 the loop below would never advance.
    if (context.isBypassed || maxBlock == 0)
        return;

    auto block = context.getOutputBlock();
    const auto n = block.getNumSamples();
    // Prepared for 512, a block of 1200 runs as 512, 512 and 176 samples.
    for (size_t start = 0; start < n; start += maxBlock)
        processPiece (block.getSubBlock (start, std::min (maxBlock, n - start)));
}

void QoDualComb::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    // Channels past this count keep their input unchanged, as the block is narrowed before the
    // mixer, loop and gain see it.
    const auto channels = std::min ({ block.getNumChannels(), (size_t) 2, preparedChannels });
    block = block.getSubsetChannelBlock (0, channels);
    // The dry input must be stored before runLoop overwrites the block.
    dryWetMixer.pushDrySamples (block);

    const Loop loop { timeForTune (tune1, range1), timeForTune (tune2, range2),
                      dualcomb::loopGain (feedbackSmoother.getNextValue()), toneSmoother.getNextValue() };
    if (channels == 2)
        runLoop<2> (block, loop, crossFeedback);
    else
        runLoop<1> (block, loop, false);

    // Applied before the mix, so the gain scales the wet signal alone.
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
    dryWetMixer.mixWetSamples (block);
}

namespace dualcomb
{
template <size_t numChannels>
using Frame = std::array<float, numChannels>;

/** tanh (g · y) of every channel, two channels side by side. */
template <size_t numChannels>
Frame<numChannels> saturate (float g, const Frame<numChannels>& y) noexcept
{
    if constexpr (numChannels == 2)
        return qo::qodsp::tanhFloatPair (g * y[0], g * y[1]);
    else
        return { qo::qodsp::tanhFloat (g * y[0]) };
}
} // namespace dualcomb

template <size_t numChannels>
void QoDualComb::runLoop (juce::dsp::AudioBlock<float> block, const Loop& loop, bool crossing) noexcept
{
    using Frame = dualcomb::Frame<numChannels>;

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        time1 = timeSmoother.processSample (0, loop.target1);
        time2 = timeSmoother.processSample (1, loop.target2);

        // Every channel reads both combs first, so that the channels' saturations and filters
        // run side by side; the rings are written once the loop values are known.
        Frame y1, y2;
        for (size_t c = 0; c < numChannels; ++c)
        {
            const auto right = crossing && c == 1;
            // The right channel's longest time is 1.1 · 0.3 = 0.33 s, still inside the 0.5 s line.
            y1[c] = comb1.read ((int) c, right ? dualcomb::crossTime1 * time1 : time1);
            y2[c] = comb2.read ((int) c, right ? dualcomb::crossTime2 * time2 : time2);
        }

        const auto saturated = dualcomb::saturate (loop.g, y1);
        for (size_t c = 0; c < numChannels; ++c)
        {
            const auto ch = (int) c;
            auto& sample = block.getChannelPointer (c)[i];
            const auto x = sample;
            const auto v = lowPass.processSample (ch, highPass.processSample (ch, saturated[c]));
            // All-pass step, equal to w = k · v + (1 − k²) · y2. With k = 0.5, an impulse v = 1 on
            // an empty comb gives u = 1 and w = 0.5; when that u returns as y2 = 1, w is 0.75.
            const auto u = v - loop.k * y2[c];
            const auto w = y2[c] + loop.k * u;
            sample = w + dualcomb::directShare * (x + w);

            // Crossed, the left rings take the right channel's values of the sample before and
            // the right rings the left channel's of this one.
            const auto fed = crossing ? 1 - c : c;
            comb1.write (ch, loopIn[fed]);
            comb2.write (ch, apIn[fed]);
            // Set after the writes above, so an uncrossed ring stores the previous sample's value.
            // Moving this up would shorten both loops by a sample.
            apIn[c] = u;
            loopIn[c] = x + w;
        }
    }
}
