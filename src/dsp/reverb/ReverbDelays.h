#pragma once

#include "dsp/QoPhaseRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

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
    void reset() override;

    /** One sample through the all-pass. [audio thread] */
    float processSample (float x) noexcept
    {
        const auto d = ring[(size_t) pos];
        const auto v = x - gain * d;
        ring[(size_t) pos] = v;
        if (++pos >= delaySamples)
            pos = 0;
        return d + gain * v;
    }

    int getDelaySamples() const noexcept { return delaySamples; }

    float gain = 0.5f;

private:
    void makeDelayLine();

    float sampleRate = 44100.0f;
    float delaySeconds = 0.001f;
    int delaySamples = 44;
    int pos = 0;
    std::vector<float> ring = std::vector<float> (44, 0.0f);
};

/** All-pass whose delay sweeps slowly between `size` − 16 and `size` samples (a 0.1 Hz raised
    cosine-like LFO, re-read every 64 samples, linear interpolation). Its sign convention is the
    reverse of APF_For_Reverb: v = x + g·d, output d − g·v. */
class ModulatedAPF_For_Reverb : public juce::dsp::ProcessorBase
{
public:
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
        phase = qoPhaseRamp::frac (phase + phaseInc);
        if (countdown-- < 2)
        {
            lfoValue = lfoTable.processSample (phase);
            countdown = updateInterval;
            const auto delay = std::max (sampleRate, 1000.0f) * (baseSeconds + excursionSeconds * lfoValue);
            intDelay = juce::jlimit (0, size, (int) delay);
            frac = juce::jlimit (0.0f, 1.0f, delay - (float) intDelay);
        }

        auto r = pos - intDelay;
        if (r < 0)
            r += size;
        auto r1 = r - 1;
        if (r1 < 0)
            r1 += size;
        const auto d = ring[(size_t) r] + frac * (ring[(size_t) r1] - ring[(size_t) r]);

        const auto v = x + gain * d;
        ring[(size_t) pos] = v;
        if (++pos >= size)
            pos = 0;
        return d - gain * v;
    }

    int getSize() const noexcept { return size; }

    float gain = 0.5f;

private:
    static constexpr float sweepSamples = 16.0f;
    static constexpr int updateInterval = 64;

    void makeDelayLine();

    float sampleRate = 1000.0f;
    float delaySeconds = 0.0f;
    float baseSeconds = 0.0f;
    float excursionSeconds = 0.016f;
    int size = 1024;
    int pos = 0;
    int intDelay = 0;
    float frac = 0.0f;
    float lfoValue = 0.0f;
    int countdown = 0;
    std::vector<float> ring = std::vector<float> (1025, 0.0f);
    float phase = 0.0f;
    float phaseInc = 0.0001f;
    juce::dsp::LookupTableTransform<float> lfoTable;
};

/** Ring of a tank delay read at up to four taps; the first tap is the full length. */
class QoMtapRing
{
public:
    /** Sizes and zeroes the ring for `length` samples. [message thread] */
    void setLength (int length);

    /** [audio thread] */
    void reset() noexcept { std::fill (ring.begin(), ring.end(), 0.0f); }

    /** The sample written `delay` samples ago, 1 ≤ delay ≤ length. [audio thread] */
    float read (int delay) const noexcept
    {
        auto r = pos - delay;
        if (r < 0)
            r += wrapLength;
        return ring[(size_t) r];
    }

    /** The sample `delay` samples ago, linearly interpolated, 0 ≤ delay ≤ length. [audio thread] */
    float readFractional (float delay) const noexcept
    {
        const auto i = (int) delay;
        auto r = pos - i;
        if (r < 0)
            r += wrapLength;
        auto r1 = r - 1;
        if (r1 < 0)
            r1 += wrapLength;
        return ring[(size_t) r] + (delay - (float) i) * (ring[(size_t) r1] - ring[(size_t) r]);
    }

    /** Stores the sample and advances. [audio thread] */
    void write (float x) noexcept
    {
        ring[(size_t) pos] = x;
        if (++pos >= wrapLength)
            pos = 0;
    }

private:
    std::vector<float> ring = std::vector<float> (1, 0.0f);
    int wrapLength = 1;
    int pos = 0;
};

/** A tank delay read at fixed integer taps. */
class QoNoFbMtapDelay : public QoMtapRing
{
public:
    /** Length and taps 2..4 (0 = unused). [message thread] */
    void setTaps (const std::array<int, 4>& lengthAndTaps);

    /** Reads the four taps (unused ones give 0), then writes x. [audio thread] */
    void processSample (float x, std::array<float, 4>& out) noexcept
    {
        for (size_t k = 0; k < 4; ++k)
            out[k] = tapsInt[k] > 0 ? read (tapsInt[k]) : 0.0f;
        write (x);
    }

private:
    std::array<int, 4> tapsInt {};
};

/** A tank delay whose taps move by lfo × depth samples towards the write point. */
class QoModMtapDelay : public QoMtapRing
{
public:
    /** Length and taps 2..4 (0 = unused), depth in samples for every tap. [message thread] */
    void setTaps (const std::array<int, 4>& lengthAndTaps, float depthSamples);

    /** Reads the taps at tap − lfo × depth (unused ones give 0), then writes x. [audio thread] */
    void processSample (float x, std::array<float, 4>& out, float lfo) noexcept
    {
        for (size_t k = 0; k < 4; ++k)
            out[k] = tapsFloat[k] > 0.0f ? readFractional (tapsFloat[k] - lfo * depths[k]) : 0.0f;
        write (x);
    }

private:
    std::array<float, 4> tapsFloat {};
    std::array<float, 4> depths {};
};
