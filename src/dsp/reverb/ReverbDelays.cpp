/*
 * Implements the ring buffer and the two all-passes of the plate reverb. Each all-pass keeps its
 * length in seconds, so a changed sample rate rebuilds its ring with a new sample count. Block
 * processing copies a cursor out of the ring, runs on the copy and must hand it back with keep(),
 * or the ring's position would not advance. The modulated all-pass carries its LFO state the same
 * way, alternating single steps that re-read the LFO with runs at a steady delay.
 */
#include "dsp/reverb/ReverbDelays.h"

#include <cmath>

void QoReverbRing::setLength (int newLength)
{
    // At least one slot keeps length - pos above zero, so loops that advance span by span always
    // progress.
    length = std::max (1, newLength);
    samples.assign ((size_t) length, 0.0f);
    pos = 0;
}

void QoReverbRing::write (const float* x, int n) noexcept
{
    // With length 10, pos 8 and n 5, two samples fill slots 8 and 9 and three fill 0 to 2.
    while (n > 0)
    {
        const auto span = std::min (n, length - pos);
        std::copy (x, x + span, samples.data() + pos);
        x += span;
        n -= span;
        pos += span;
        if (pos >= length)
            pos = 0;
    }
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
            // The slot holds the sample written one full length ago, so it must be read before v
            // replaces it.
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
        // Gives 0 at phase 0, 0.42 at a quarter and 1 at a half.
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
    // step() uses the same floored rate, so a length of 683 samples sweeps between about 667 and
    // 683.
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
    process (block.getChannelPointer (0), (int) block.getNumSamples());
}

void ModulatedAPF_For_Reverb::process (float* x, int n) noexcept
{
    auto s = begin();
    for (int i = 0; i < n;)
    {
        // The samples up to the next reading of the LFO share one delay.
        if (s.countdown < 2)
        {
            x[i] = step (s, x[i]);
            ++i;
            continue;
        }

        // A reading sets the countdown to 64; the next 63 samples run here and leave it at 1,
        // which sends the following sample to step().
        const auto run = std::min (n - i, s.countdown - 1);
        // Repeated addition gives the same rounding as step(), which a single multiplied increment
        // might not.
        for (int k = 0; k < run; ++k)
            s.phase = qoPhaseRamp::frac (s.phase + phaseInc);
        s.countdown -= run;
        passSteady (s, x + i, run);
        i += run;
    }
    keep (s);
}

void ModulatedAPF_For_Reverb::passSteady (Sweep& s, float* x, int n) const noexcept
{
    const auto g = gain;
    const auto t = s.frac;
    s.ring.forEachSteadySpan (s.intDelay, n, [&] (const float* at, const float* before, float* written, int first, int count) {
        auto* io = x + first;
        // Must run in ascending order: at a delay of the full ring length, before[k] is the slot
        // written for sample k - 1.
        for (int k = 0; k < count; ++k)
        {
            const auto d = at[k] + t * (before[k] - at[k]);
            const auto v = io[k] + g * d;
            written[k] = v;
            io[k] = d - g * v;
        }
    });
}

void ModulatedAPF_For_Reverb::reset()
{
    ring.reset();
    phase = 0.0f;
}
