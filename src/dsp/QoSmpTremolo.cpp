/*
 * Cuts each block into pieces that fit its buffers; for each piece it keeps a dry copy, turns LFO
 * phases into gains, multiplies them in and blends both signals by two gains that may glide. One
 * scratch buffer holds the LFO gains first and a gain's glide afterwards, so these steps depend on
 * their order. prepare must run before process, as it sizes both buffers.
 */
#include "dsp/QoSmpTremolo.h"

#include "dsp/QoBlockPieces.h"

#include <cmath>

namespace
{
constexpr float incrementRampSeconds = 0.005f;
constexpr double rateRampSeconds = 0.0005, depthRampSeconds = 0.005;
constexpr double mixRampSeconds = 0.05;
} // namespace

QoSmpTremolo::QoSmpTremolo()
{
    // The quarter-turn offset makes phase 0 give 1, phase 0.25 give 0.5 and phase 0.5 give 0.
    shape.initialise ([] (float x) { return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (x + 0.25f)); },
                      0.0f, 1.0f, 256);
    dryGain.reset (sampleRate, mixRampSeconds);
    wetGain.reset (sampleRate, mixRampSeconds);
}

void QoSmpTremolo::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    phasor.prepare (sampleRate, incrementRampSeconds);
    lfo.setSize (1, (int) spec.maximumBlockSize);
    dry.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    reset();
}

void QoSmpTremolo::reset()
{
    dryGain.reset (sampleRate, mixRampSeconds);
    wetGain.reset (sampleRate, mixRampSeconds);
    phasor.restart();
    lfo.clear();
    // At 44100 Hz this is 22 steps, and processPiece takes one per piece, so a glide spans 22
    // pieces.
    rate.reset ((int) std::floor (sampleRate * rateRampSeconds));
    depth.reset ((int) std::floor (sampleRate * depthRampSeconds));
}

void QoSmpTremolo::setWetProportion (float proportion) noexcept
{
    const auto mix = juce::jlimit (0.0f, 1.0f, proportion);
    // The squares of the two gains sum to 1: a mix of 0.25 gives about 0.866 dry and 0.5 wet.
    dryGain.setTargetValue (std::sqrt (1.0f - mix));
    wetGain.setTargetValue (std::sqrt (mix));
}

void QoSmpTremolo::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    qoBlock::processInPieces (context, context.getOutputBlock().getNumChannels(), (size_t) lfo.getNumSamples(),
                              [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void QoSmpTremolo::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = block.getNumSamples();
    auto dryBlock = juce::dsp::AudioBlock<float> (dry).getSubsetChannelBlock (0, block.getNumChannels()).getSubBlock (0, n);
    dryBlock.copyFrom (block);
    // Only the magnitude counts, so a negative rate still runs the LFO forward.
    phasor.increment.setTargetValue (std::abs (rate.getNextValue()) * phasor.inverseSampleRate);

    auto gain = juce::dsp::AudioBlock<float> (lfo).getSubBlock (0, n);
    phasor.process (gain, (int) n);
    auto* g = gain.getChannelPointer (0);
    for (size_t i = 0; i < n; ++i)
        g[i] = shape.processSample (g[i]);

    for (size_t c = 0; c < block.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (c), g, (int) n);

    // wet · (tremolo's output) + dry · (input), in the framework mixer's order.
    applyGain (wetGain, block);
    applyGain (dryGain, dryBlock);
    block.add (dryBlock);
}

void QoSmpTremolo::applyGain (Ramp& gain, juce::dsp::AudioBlock<float> block) noexcept
{
    if (! gain.isSmoothing())
    {
        block.multiplyBy (gain.getTargetValue());
        return;
    }

    const auto n = block.getNumSamples();
    // The LFO gains are already multiplied in by now, so their buffer is free. The glide is drawn
    // once, giving every channel the same values.
    auto* values = lfo.getWritePointer (0);
    for (size_t i = 0; i < n; ++i)
        values[i] = gain.getNextValue();
    for (size_t c = 0; c < block.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (c), values, (int) n);
}
