/*
 * Thickens a signal with one modulated delay line per channel. process() splits the block into
 * pieces of the prepared size; processPiece() filters each, gets the delay times from the sweep,
 * runs the feedback delay and mixes in the dry signal. update() passes the public fields on as
 * ramp targets, so changes to them have no effect until it is called. prepare() must come first,
 * because a maximum block of 0 leaves the audio as it is.
 */
#include "dsp/QoChorus.h"

#include "dsp/QoBlockPieces.h"
#include "dsp/QoTptCutoff.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double rampSeconds = 0.05;
constexpr float depthCeiling = 0.99999f;
constexpr float directGain = 0.15f, delayedGain = 1.15f, outputGain = 1.3f;
} // namespace

QoChorus::QoChorus()
{
    // The power of 0.7 lifts the middle of the sine, from 0.5 to about 0.62, so the sweep spends
    // more of its cycle near the top.
    shapes[0].initialise ([] (float x) { return std::pow (0.5f * std::sin (juce::MathConstants<float>::twoPi * x) + 0.5f, 0.7f); },
                          0.0f, 1.0f, 128);
    shapes[1].initialise ([] (float x)
                          {
                              // A triangle that peaks at x = 0.5. The power of 1.5 hollows its
                              // flanks: x = 0.25 gives 0.5^1.5, about 0.35.
                              const auto t = 2.0f * x <= 1.0f ? 2.0f * x : 2.0f - 2.0f * x;
                              return std::pow (t, 1.5f);
                          },
                          0.0f, 1.0f, 128);
    sweep.phasor.rampTime = 0.04f;
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    lowCut.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    highCut.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

void QoChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    auto stereo = spec;
    stereo.numChannels = 2;
    maxBlock = spec.maximumBlockSize;

    sweep.prepare (stereo);
    lowCut.prepare (stereo);
    highCut.prepare (stereo);
    // The cutoffs are limited using the sweep's sample rate, so the sweep is prepared before this.
    // Cutoffs set earlier are replaced by this full range.
    setFilterCutoffs (20.0f, 20000.0f);
    delay.prepare (stereo);
    mixer.prepare (stereo);
    // Sets the targets first, so that reset() can snap the feedback ramps to them.
    update();
    reset();
}

void QoChorus::reset()
{
    feedbackState = {};
    delay.reset();
    mixer.reset();
    sweep.reset (rampSeconds, rampSeconds);
    for (auto& gain : feedbackGain)
        gain.reset ((int) std::floor (sweep.sampleRate * rampSeconds));
    lowCut.reset();
    highCut.reset();
}

void QoChorus::update() noexcept
{
    sweep.setRate (rate);
    sweep.depth.setTargetValue (depth * depthCeiling);
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, mix));
    for (auto& base : sweep.baseDelayMs)
        base.setTargetValue (baseDelayMs);
    for (auto& gain : feedbackGain)
        gain.setTargetValue (invertFeedback ? -feedback : feedback);
}

void QoChorus::setFilterCutoffs (float lowCutHz, float highCutHz) noexcept
{
    setGuardedCutoff (lowCut, lowCutHz, sweep.sampleRate);
    setGuardedCutoff (highCut, highCutHz, sweep.sampleRate);
}

void QoChorus::setStereoOffset (float cycles) noexcept
{
    sweep.phasor.stereoOffsetValue = cycles;
    sweep.phasor.stereoOffset.setTargetValue (cycles);
}

void QoChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    qoBlock::forEachPiece (block.getSubsetChannelBlock (0, std::min<size_t> (block.getNumChannels(), 2)), maxBlock,
                           [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void QoChorus::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = block.getNumChannels();
    const auto n = block.getNumSamples();

    // The dry path is taken before the filters: a wet proportion of 0 returns the input as is.
    mixer.pushDrySamples (block);
    const juce::dsp::ProcessContextReplacing<float> context (block);
    lowCut.process (context);
    highCut.process (context);

    // A waveform outside 0..1 is held to the nearest shape, which keeps the array index valid.
    const auto times = sweep.delayTimes (shapes[(size_t) juce::jlimit (0, 1, waveform)], swingMs, channels, n);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* samples = block.getChannelPointer (c);
        const auto* d = times.getChannelPointer (c);
        auto& state = feedbackState[c];
        auto& gain = feedbackGain[c];

        for (size_t i = 0; i < n; ++i)
        {
            const auto x = samples[i];
            // The feedback is subtracted, so a positive feedback value returns with its polarity
            // turned, and invertFeedback makes it add. Nothing saturates this loop, so the
            // feedback must stay below 1 for the echoes to die away.
            delay.pushSample ((int) c, x - state);
            const auto y = qoBlock::popClamped (delay, (int) c, d[i]);
            // With the output gain of 1.3 the wet signal holds 0.195 of the filtered input and
            // 1.495 of the delayed one, so even a fully wet mix keeps some direct sound.
            samples[i] = directGain * x + delayedGain * y;
            state = gain.getNextValue() * y;
        }
    }

    block.multiplyBy (outputGain);
    mixer.mixWetSamples (block);
}
