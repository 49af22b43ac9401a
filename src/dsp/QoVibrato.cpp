/*
 * Replaces a block with its swept, delayed copy. process() hands it on in pieces, and
 * processPiece() filters each in place, asks the sweep for a delay time per sample and channel,
 * then overwrites each sample with one read from the delay line. update() only sets ramp targets
 * and reset() snaps to them, so prepare() calls update() first.
 */
#include "dsp/QoVibrato.h"

#include "dsp/QoBlockPieces.h"
#include "dsp/QoTptCutoff.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double rampSeconds = 0.05;
constexpr float depthCeiling = 0.99999f;
} // namespace

QoVibrato::QoVibrato()
{
    // The curve spans 0..1 but leans high: the sine's zero at x = 0 gives 0.5^0.7, about 0.62, its
    // crest at 0.25 gives 1 and its trough at 0.75 gives 0.
    shape.initialise ([] (float x) { return std::pow (0.5f * std::sin (juce::MathConstants<float>::twoPi * x) + 0.5f, 0.7f); },
                      0.0f, 1.0f, 128);
    sweep.phasor.rampTime = 0.05f;
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
}

void QoVibrato::prepare (const juce::dsp::ProcessSpec& spec)
{
    auto stereo = spec;
    // Two channels are prepared whatever the caller's count, since process() accepts up to two.
    stereo.numChannels = 2;
    maxBlock = spec.maximumBlockSize;

    sweep.prepare (stereo);
    lowPass.prepare (stereo);
    highPass.prepare (stereo);
    // Has to follow sweep.prepare(), because the cutoffs are guarded against sweep.sampleRate.
    setFilterCutoffs (20.0f, 20000.0f);
    delay.prepare (stereo);
    update();
    reset();
}

void QoVibrato::reset()
{
    delay.reset();
    sweep.reset (rampSeconds, rampSeconds);
    lowPass.reset();
    highPass.reset();
}

void QoVibrato::update() noexcept
{
    sweep.setRate (rate);
    sweep.depth.setTargetValue (depth * depthCeiling);
    for (auto& base : sweep.baseDelayMs)
        base.setTargetValue (baseDelayMs);
}

void QoVibrato::setFilterCutoffs (float highPassHz, float lowPassHz) noexcept
{
    setGuardedCutoff (highPass, highPassHz, sweep.sampleRate);
    setGuardedCutoff (lowPass, lowPassHz, sweep.sampleRate);
}

void QoVibrato::setStereoOffset (float cycles) noexcept
{
    sweep.phasor.stereoOffsetValue = cycles;
    sweep.phasor.stereoOffset.setTargetValue (cycles);
}

void QoVibrato::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    qoBlock::forEachPiece (block.getSubsetChannelBlock (0, std::min<size_t> (block.getNumChannels(), 2)), maxBlock,
                           [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void QoVibrato::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    highPass.process (context);
    lowPass.process (context);

    const auto channels = block.getNumChannels();
    const auto n = block.getNumSamples();
    const auto times = sweep.delayTimes (shape, widthMs, channels, n);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* samples = block.getChannelPointer (c);
        const auto* d = times.getChannelPointer (c);
        for (size_t i = 0; i < n; ++i)
        {
            // Pushing first stores the filtered sample in the line before the in-place write below
            // destroys it.
            delay.pushSample ((int) c, samples[i]);
            samples[i] = qoBlock::popClamped (delay, (int) c, d[i]);
        }
    }
}
