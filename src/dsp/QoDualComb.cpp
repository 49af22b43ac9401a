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
    return r.low + (r.high - r.low) * qo::qodsp::padeExp20Curve (tune);
}

void QoDualComb::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRateF = (float) spec.sampleRate;
    maxBlock = spec.maximumBlockSize;
    preparedChannels = spec.numChannels;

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
    if (context.isBypassed || maxBlock == 0)
        return;

    auto block = context.getOutputBlock();
    const auto n = block.getNumSamples();
    for (size_t start = 0; start < n; start += maxBlock)
        processPiece (block.getSubBlock (start, std::min (maxBlock, n - start)));
}

void QoDualComb::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = std::min ({ block.getNumChannels(), (size_t) 2, preparedChannels });
    block = block.getSubsetChannelBlock (0, channels);
    dryWetMixer.pushDrySamples (block);

    const auto target1 = timeForTune (tune1, range1);
    const auto target2 = timeForTune (tune2, range2);
    const auto g = dualcomb::loopGain (feedbackSmoother.getNextValue());
    const auto k = toneSmoother.getNextValue();
    const auto crossing = crossFeedback && channels == 2;

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        time1 = timeSmoother.processSample (0, target1);
        time2 = timeSmoother.processSample (1, target2);

        for (size_t c = 0; c < channels; ++c)
        {
            const auto ch = (int) c;
            const auto fed = crossing ? 1 - c : c;
            const auto right = crossing && c == 1;
            auto* samples = block.getChannelPointer (c);
            const auto x = samples[i];

            const auto y1 = comb1.readThenWrite (ch, right ? dualcomb::crossTime1 * time1 : time1, loopIn[fed]);
            const auto v = lowPass.processSample (ch, highPass.processSample (ch, qo::qodsp::tanhFloat (g * y1)));
            const auto y2 = comb2.readThenWrite (ch, right ? dualcomb::crossTime2 * time2 : time2, apIn[fed]);

            const auto u = v - k * y2;
            apIn[c] = u;
            const auto w = y2 + k * u;
            loopIn[c] = x + w;
            samples[i] = w + dualcomb::directShare * (x + w);
        }
    }

    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
    dryWetMixer.mixWetSamples (block);
}
