#include "dsp/reverb/ReverbDelays.h"

#include <cmath>

void APF_For_Reverb::setLength (int samples, double rate)
{
    sampleRate = (float) rate;
    delaySeconds = (float) samples / sampleRate;
    makeDelayLine();
}

void APF_For_Reverb::makeDelayLine()
{
    delaySamples = std::max (1, (int) (sampleRate * delaySeconds));
    ring.assign ((size_t) delaySamples, 0.0f);
    pos = 0;
}

void APF_For_Reverb::prepare (const juce::dsp::ProcessSpec& spec)
{
    if ((float) spec.sampleRate != sampleRate)
    {
        sampleRate = (float) spec.sampleRate;
        makeDelayLine();
    }
    reset();
}

void APF_For_Reverb::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    auto* x = block.getChannelPointer (0);
    for (size_t i = 0; i < block.getNumSamples(); ++i)
        x[i] = processSample (x[i]);
}

void APF_For_Reverb::reset()
{
    std::fill (ring.begin(), ring.end(), 0.0f);
}

ModulatedAPF_For_Reverb::ModulatedAPF_For_Reverb()
{
    lfoTable.initialise ([] (float x) {
        const auto w = juce::MathConstants<float>::twoPi * x;
        return 0.46f - 0.5f * std::cos (w) + 0.04f * std::cos (2.0f * w);
    }, 0.0f, 1.0f, 128);
}

void ModulatedAPF_For_Reverb::setLength (int samples, double rate)
{
    sampleRate = (float) rate;
    phaseInc = 0.1f / sampleRate;
    delaySeconds = (float) samples / sampleRate;
    makeDelayLine();
}

void ModulatedAPF_For_Reverb::makeDelayLine()
{
    const auto rate = std::max (sampleRate, 1000.0f);
    // The sweep reaches 16 samples below the length, so the ring is never shorter than that.
    size = std::max ((int) sweepSamples + 1, (int) (delaySeconds * rate));
    ring.assign ((size_t) size, 0.0f);
    pos = 0;
    excursionSeconds = sweepSamples / rate;
    baseSeconds = delaySeconds - sweepSamples / rate;
    reset();
}

void ModulatedAPF_For_Reverb::prepare (const juce::dsp::ProcessSpec& spec)
{
    if ((float) spec.sampleRate != sampleRate)
    {
        sampleRate = (float) spec.sampleRate;
        phaseInc = 0.1f / sampleRate;
        makeDelayLine();
    }
    reset();
}

void ModulatedAPF_For_Reverb::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    auto* x = block.getChannelPointer (0);
    for (size_t i = 0; i < block.getNumSamples(); ++i)
        x[i] = processSample (x[i]);
}

void ModulatedAPF_For_Reverb::reset()
{
    std::fill (ring.begin(), ring.end(), 0.0f);
    phase = 0.0f;
}

void QoMtapRing::setLength (int length)
{
    wrapLength = std::max (1, length);
    ring.assign ((size_t) wrapLength, 0.0f);
    pos = 0;
}

void QoNoFbMtapDelay::setTaps (const std::array<int, 4>& lengthAndTaps)
{
    setLength (lengthAndTaps[0]);
    tapsInt = lengthAndTaps;
}

void QoModMtapDelay::setTaps (const std::array<int, 4>& lengthAndTaps, float depthSamples)
{
    setLength (lengthAndTaps[0]);
    for (size_t k = 0; k < 4; ++k)
    {
        tapsFloat[k] = (float) lengthAndTaps[k];
        depths[k] = depthSamples;
    }
}
