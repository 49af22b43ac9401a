#pragma once

#include "dsp/QoPhaseRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <vector>

/** A ring's samples, length and write position as one value. The hot loops copy it out of its
    owner for a block and hand it back after, so that the position stays in a register: kept in
    the owner, it is reloaded and stored again around every store into the ring. */
struct QoRingCursor
{
    float* data;
    int length;
    int pos;

    /** The sample written `length` samples ago, the next one to be overwritten. */
    float oldest() const noexcept { return data[pos]; }

    /** The slot `delay` samples back from `slot`, 0 ≤ delay ≤ length, wrapped into the ring. */
    int slotBack (int slot, int delay) const noexcept
    {
        const auto r = slot - delay;
        return r < 0 ? r + length : r;
    }

    /** From the sample `delay` samples ago (0 ≤ delay ≤ length) frac of the way towards the
        one before it in the ring (which, for delay = length, is the newest). */
    float readBetween (int delay, float frac) const noexcept
    {
        const auto r = slotBack (pos, delay);
        const auto r1 = slotBack (r, 1);
        return data[r] + frac * (data[r1] - data[r]);
    }

    /** The sample `delay` samples ago, linearly interpolated, 0 ≤ delay ≤ length. */
    float readFractional (float delay) const noexcept
    {
        const auto i = (int) delay;
        return readBetween (i, delay - (float) i);
    }

    /** Stores the sample and advances. */
    void write (float x) noexcept
    {
        data[pos] = x;
        if (++pos >= length)
            pos = 0;
    }

    /** Runs n samples at a steady delay: fn (at, before, written, first, count) for each span
        between the ring's wraps, with `written` the slots from the position on, `at` those
        `delay` samples before them (0 ≤ delay ≤ length) and `before` one further back, as
        readBetween() reads them; then advances past the n samples. The three arrays advance
        together, so a loop over a span that reads nothing it writes vectorises. */
    template <typename Fn>
    void forEachSteadySpan (int delay, int n, Fn&& fn) noexcept
    {
        for (int first = 0; first < n;)
        {
            const auto r = slotBack (pos, delay);
            const auto r1 = slotBack (r, 1);
            const auto count = std::min ({ n - first, length - pos, length - r, length - r1 });
            fn (static_cast<const float*> (data + r), static_cast<const float*> (data + r1), data + pos, first, count);
            first += count;
            pos += count;
            if (pos >= length)
                pos = 0;
        }
    }
};

/** A ring of fixed length for the plate's delays and all-passes, read and written through its
    cursor. */
class QoReverbRing
{
public:
    /** Sizes and zeroes the ring for `length` samples (at least 1); the position goes to 0.
        [message thread] */
    void setLength (int length);

    /** Zeroes the samples; the position stays. [audio thread] */
    void reset() noexcept { std::fill (samples.begin(), samples.end(), 0.0f); }

    int getLength() const noexcept { return length; }

    /** Stores n samples and advances past them. [audio thread] */
    void write (const float* x, int n) noexcept;

    /** [audio thread] */
    QoRingCursor cursor() noexcept { return { samples.data(), length, pos }; }

    /** Takes back the position of a cursor handed out by cursor(). [audio thread] */
    void keep (const QoRingCursor& c) noexcept { pos = c.pos; }

private:
    std::vector<float> samples = std::vector<float> (1, 0.0f);
    int length = 1;
    int pos = 0;
};

/** Schroeder all-pass of the plate reverb (one channel): v = x − g·d is written into a delay of
    `delaySamples`, the output is d + g·v, with d the sample leaving the delay.
    The length is set in seconds and converted back in single precision, so a length of N
    samples at some rates comes out one sample short (379 → 378 at 48 kHz). */
class APF_For_Reverb : public juce::dsp::ProcessorBase
{
public:
    /** Sets the length as N / rate seconds for the rate and rebuilds the ring. [message thread] */
    void setLength (int samples, double rate);

    /** Takes the rate (rebuilding the ring when it changed), then reset(). [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Channel 0 of the block, in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Zeroes the ring. [audio thread] */
    void reset() override { ring.reset(); }

    /** One sample through the all-pass. [audio thread] */
    float processSample (float x) noexcept
    {
        auto c = ring.cursor();
        const auto y = step (c, gain, x);
        ring.keep (c);
        return y;
    }

    /** One sample through an all-pass of gain g on the cursor of its ring. [audio thread] */
    static float step (QoRingCursor& c, float g, float x) noexcept
    {
        const auto d = c.oldest();
        const auto v = x - g * d;
        c.write (v);
        return d + g * v;
    }

    /** The ring's cursor for a hot loop, to be handed back with keep(). [audio thread] */
    QoRingCursor cursor() noexcept { return ring.cursor(); }
    void keep (const QoRingCursor& c) noexcept { ring.keep (c); }

    int getDelaySamples() const noexcept { return ring.getLength(); }

    float gain = 0.5f;

private:
    void makeDelayLine();

    float sampleRate = 44100.0f;
    float delaySeconds = 0.001f;
    QoReverbRing ring;
};

/** All-pass whose delay sweeps slowly between `size` − 16 and `size` samples (a 0.1 Hz raised
    cosine-like LFO, re-read every 64 samples, linear interpolation). Its sign convention is the
    reverse of APF_For_Reverb: v = x + g·d, output d − g·v. */
class ModulatedAPF_For_Reverb : public juce::dsp::ProcessorBase
{
public:
    /** What a sample changes: the ring's cursor, the LFO's phase and countdown, and the delay
        read since the LFO was last read. A hot loop holds it for a block (see QoRingCursor). */
    struct Sweep
    {
        QoRingCursor ring;
        float phase;
        int countdown;
        int intDelay;
        float frac;
    };

    /** [message thread] */
    ModulatedAPF_For_Reverb();

    /** Sets the length as N / rate seconds for the rate and rebuilds the ring. [message thread] */
    void setLength (int samples, double rate);

    /** Takes the rate (rebuilding the ring when it changed), then reset(). [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Channel 0 of the block, in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Zeroes the ring and the LFO phase. [audio thread] */
    void reset() override;

    /** [audio thread] */
    float processSample (float x) noexcept
    {
        auto s = begin();
        const auto y = step (s, x);
        keep (s);
        return y;
    }

    /** The state for a hot loop, to be handed back with keep(). [audio thread] */
    Sweep begin() noexcept { return { ring.cursor(), phase, countdown, intDelay, frac }; }

    /** [audio thread] */
    void keep (const Sweep& s) noexcept
    {
        ring.keep (s.ring);
        phase = s.phase;
        countdown = s.countdown;
        intDelay = s.intDelay;
        frac = s.frac;
    }

    /** One sample through the all-pass on the state held by a hot loop. [audio thread] */
    float step (Sweep& s, float x) const noexcept
    {
        s.phase = qoPhaseRamp::frac (s.phase + phaseInc);
        if (s.countdown-- < 2)
        {
            s.countdown = updateInterval;
            const auto lfo = lfoTable.processSample (s.phase);
            const auto delay = std::max (sampleRate, 1000.0f) * (baseSeconds + excursionSeconds * lfo);
            s.intDelay = juce::jlimit (0, s.ring.length, (int) delay);
            s.frac = juce::jlimit (0.0f, 1.0f, delay - (float) s.intDelay);
        }
        return pass (s, x);
    }

    /** n samples in place, each exactly as processSample() would. [audio thread] */
    void process (float* x, int n) noexcept;

    int getSize() const noexcept { return ring.getLength(); }

    float gain = 0.5f;

private:
    static constexpr float sweepSamples = 16.0f;
    static constexpr int updateInterval = 64;

    void makeDelayLine();

    /** The all-pass itself at the delay last read from the LFO. */
    float pass (Sweep& s, float x) const noexcept
    {
        const auto d = s.ring.readBetween (s.intDelay, s.frac);
        const auto v = x + gain * d;
        s.ring.write (v);
        return d - gain * v;
    }

    /** n samples in place at the delay last read from the LFO, each as pass() would. */
    void passSteady (Sweep& s, float* x, int n) const noexcept;

    float sampleRate = 1000.0f;
    float delaySeconds = 0.0f;
    float baseSeconds = 0.0f;
    float excursionSeconds = 0.016f;
    QoReverbRing ring;
    int intDelay = 0;
    float frac = 0.0f;
    int countdown = 0;
    float phase = 0.0f;
    float phaseInc = 0.0001f;
    juce::dsp::LookupTableTransform<float> lfoTable;
};
