#include "dsp/reverb/ReverbDelays.h"

#include <cmath>

void QoReverbRing::setLength (int newLength)
{
    length = std::max (1, newLength);
    samples.assign ((size_t) length, 0.0f);
    pos = 0;
}

void APF_For_Reverb::setLength (int samples, double rate)
{
    sampleRate = (float) rate;
    delaySeconds = (float) samples / sampleRate;
    makeDelayLine();
}

void APF_For_Reverb::makeDelayLine()
{
    ring.setLength ((int) (sampleRate * delaySeconds));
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
    const auto n = (int) block.getNumSamples();
    auto c = ring.cursor();
    const auto g = gain;
    // Up to the ring's end every sample reads and writes a slot of its own, which no other
    // sample of the run touches: the run's samples are independent, so the loop vectorises.
    for (int start = 0; start < n;)
    {
        const auto run = std::min (n - start, c.length - c.pos);
        auto* slots = c.data + c.pos;
        auto* io = x + start;
        for (int i = 0; i < run; ++i)
        {
            const auto d = slots[i];
            const auto v = io[i] - g * d;
            slots[i] = v;
            io[i] = d + g * v;
        }
        start += run;
        c.pos += run;
        if (c.pos >= c.length)
            c.pos = 0;
    }
    ring.keep (c);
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
    ring.setLength (std::max ((int) sweepSamples + 1, (int) (delaySeconds * rate)));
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
    auto s = begin();
    for (size_t i = 0; i < block.getNumSamples(); ++i)
        x[i] = step (s, x[i]);
    keep (s);
}

void ModulatedAPF_For_Reverb::reset()
{
    ring.reset();
    phase = 0.0f;
}
