#include "dsp/QoSmpTremolo.h"

#include "dsp/QoBlockPieces.h"

#include <cmath>

namespace
{
constexpr float incrementRampSeconds = 0.005f;
constexpr double rateRampSeconds = 0.0005, depthRampSeconds = 0.005;
} // namespace

QoSmpTremolo::QoSmpTremolo()
{
    shape.initialise ([] (float x) { return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (x + 0.25f)); },
                      0.0f, 1.0f, 256);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoSmpTremolo::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    phasor.setUp (sampleRate, incrementRampSeconds);
    mixer.prepare (spec);
    lfo.setSize (1, (int) spec.maximumBlockSize);
    reset();
}

void QoSmpTremolo::reset()
{
    mixer.reset();
    phasor.restart();
    lfo.clear();
    rate.reset ((int) std::floor (sampleRate * rateRampSeconds));
    depth.reset ((int) std::floor (sampleRate * depthRampSeconds));
}

void QoSmpTremolo::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    qoBlock::forEachPiece (context.getOutputBlock(), (size_t) lfo.getNumSamples(),
                           [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void QoSmpTremolo::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = block.getNumSamples();

    mixer.pushDrySamples (block);
    phasor.increment.setTargetValue (std::abs (rate.getNextValue()) * phasor.inverseSampleRate);

    auto gain = juce::dsp::AudioBlock<float> (lfo).getSubBlock (0, n);
    phasor.process (gain, (int) n);
    auto* g = gain.getChannelPointer (0);
    for (size_t i = 0; i < n; ++i)
        g[i] = shape.processSample (g[i]);

    for (size_t c = 0; c < block.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (c), g, (int) n);

    mixer.mixWetSamples (block);
}
