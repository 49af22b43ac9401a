#include "dsp/QoFlanger.h"

#include "dsp/QoBlockPieces.h"
#include "dsp/QoTanh.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double baseRampSeconds = 0.055, rampSeconds = 0.05, offsetRampSeconds = 0.0001;
constexpr double delaySeconds = 0.3;
} // namespace

QoFlanger::QoFlanger()
{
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

    for (size_t c = 0; c < channels; ++c)
    {
        auto* samples = block.getChannelPointer (c);
        const auto* d = times.getChannelPointer (c);
        auto& state = feedbackState[c];
        auto& gain = feedbackGain[c];
        const auto ch = (int) c;

        for (size_t i = 0; i < n; ++i)
        {
            delay.pushSample (ch, samples[i] + state);
            auto y = qoBlock::popClamped (delay, ch, d[i] + (float) readOffsetSamples);
            y = loopFilters.processSample (ch, y);
            samples[i] = y;
            state = qo::qodsp::tanhFloat (gain.getNextValue() * y);
        }
    }

    mixer.mixWetSamples (block);
}
