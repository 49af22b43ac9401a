#include "dsp/EnvFollower.h"

#include "dsp/QoVectorOps.h"

#include <algorithm>

void EnvFollower::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    workBlock = juce::dsp::AudioBlock<float> (workMemory, 1, spec.maximumBlockSize, 16);
    workBlock.clear();
}

void EnvFollower::processBlock (juce::dsp::AudioBlock<float>& input, juce::dsp::AudioBlock<float>& output,
                                int numInputChannels, int numSamples) noexcept
{
    if (numSamples < 1 || input.getNumChannels() == 0 || output.getNumChannels() == 0)
        return;

    // Only what the work block holds is processed: a longer request would read past it.
    const auto n = (int) std::min ({ (size_t) numSamples, workBlock.getNumSamples(),
                                     input.getNumSamples(), output.getNumSamples() });
    if (n == 0)
        return;

    auto* work = workBlock.getChannelPointer (0);
    juce::FloatVectorOperations::copy (work, input.getChannelPointer (0), n);

    if (numInputChannels == 2 && input.getNumChannels() >= 2)
    {
        qoVec::vadd (work, input.getChannelPointer (1), work, n);
        qoVec::vsmul (work, 0.707f, work, n);
    }

    if (inputGain != 1.0f)
        qoVec::vsmul (work, inputGain, work, n);

    qoVec::vabs (work, work, n);

    // The envelope in a local, so that it stays in a register across the output's stores.
    auto* out = output.getChannelPointer (0);
    const auto attack = attackCoef, release = releaseCoef;
    auto y = envelope;
    for (int i = 0; i < n; ++i)
    {
        y = smooth (y, work[i], attack, release);
        out[i] = y;
    }
    envelope = y;
}
