#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

/** A two-channel delay line whose ring is sized off the audio thread and handed to it.

    The delays size their ring from the host tempo (up to about a minute of audio), and the audio
    thread may neither allocate nor free such a ring. So the audio thread only asks for a size
    (requestSize); the message thread builds a cleared ring of that size and hands it over
    (buildRequested); the audio thread takes it at the start of a later block (takeHandedOver),
    carrying over what the old ring recorded since it was last cleared, and hands the old ring
    back for the message thread to delete. Until then the old ring keeps running.

    Reading and writing behave as juce::dsp::DelayLine with linear interpolation, one push and
    one pop per sample and channel: a delay of d samples returns the sample pushed d samples
    before the newest one, interpolated between its two neighbours. */
class QoSizedDelayLine
{
public:
    static constexpr int numChannels = 2;

    QoSizedDelayLine();
    ~QoSizedDelayLine();

    /** Runs a cleared ring of totalSize samples per channel (at least 4) at once and drops any
        ring in transit. Allocates. [message thread, while the audio thread is not running] */
    void prepare (int totalSize);

    /** Asks for a ring of totalSize samples; nothing happens when the running ring already has
        that size. [audio thread] */
    void requestSize (int totalSize) noexcept;

    /** Builds the ring last asked for when the running ring and the one in transit lack that
        size, and deletes the rings the audio thread gave back. Returns whether it handed a new
        ring over. [message thread] */
    bool buildRequested();

    /** Takes a handed-over ring of the size asked for, copying into it the newest samples the
        old ring recorded since it was last cleared, and gives the old ring back. Returns
        whether it took one. [audio thread] */
    bool takeHandedOver() noexcept;

    /** Silences the running ring at once, whatever its size: what it held is forgotten, not
        overwritten. [audio thread] */
    void clear() noexcept;

    /** Writes the newest sample of a channel. [audio thread] */
    void push (int channel, float sample) noexcept
    {
        auto& r = *running;
        r.channel (channel)[r.write[(size_t) channel]] = sample;
        if (++r.write[(size_t) channel] == r.size)
            r.write[(size_t) channel] = 0;
        if (r.recorded[(size_t) channel] < r.size)
            ++r.recorded[(size_t) channel];
    }

    /** Reads a channel delay samples behind its newest sample, the delay clamped to
        0..totalSize − 1, linearly interpolated. [audio thread] */
    float pop (int channel, float delay) const noexcept
    {
        const auto& r = *running;
        const auto d = juce::jlimit (0.0f, (float) (r.size - 1), delay);
        const auto whole = (int) d;
        const auto frac = d - (float) whole;

        auto newer = r.write[(size_t) channel] - 1 - whole;
        if (newer < 0)
            newer += r.size;
        const auto older = newer == 0 ? r.size - 1 : newer - 1;

        // Samples older than what was recorded since the last clear read as silence.
        const auto* samples = r.channel (channel);
        const auto recorded = r.recorded[(size_t) channel];
        const auto newerValue = whole < recorded ? samples[newer] : 0.0f;
        const auto olderValue = whole + 1 < recorded ? samples[older] : 0.0f;
        return newerValue + frac * (olderValue - newerValue);
    }

    /** Writes n samples of a channel (fewer than the ring's size) as n calls of push() would.
        [audio thread] */
    void pushRun (int channel, const float* samples, int n) noexcept
    {
        auto& r = *running;
        const auto c = (size_t) channel;
        jassert (n >= 0 && n < r.size);
        auto* ring = r.channel (channel);
        auto& w = r.write[c];
        const auto first = std::min (n, r.size - w);
        std::copy (samples, samples + first, ring + w);
        std::copy (samples + first, samples + n, ring);
        w += n;
        if (w >= r.size)
            w -= r.size;
        r.recorded[c] = std::min (r.recorded[c] + n, r.size);
    }

    /** Reads as pop() would once `pushes` (at least 1, fewer than the ring's size) more samples
        were pushed to the channel, for a delay that reaches none of them: a loop whose delay
        outlasts a stretch of samples reads the whole stretch first and pushes it after.
        [audio thread] */
    float popAfter (int channel, int pushes, float delay) const noexcept
    {
        const auto& r = *running;
        const auto d = juce::jlimit (0.0f, (float) (r.size - 1), delay);
        const auto whole = (int) d;
        const auto frac = d - (float) whole;
        jassert (pushes >= 1 && pushes < r.size && whole >= pushes);

        auto newer = r.write[(size_t) channel] + pushes - 1 - whole;
        if (newer < 0)
            newer += r.size;
        else if (newer >= r.size)
            newer -= r.size;
        const auto older = newer == 0 ? r.size - 1 : newer - 1;

        const auto* samples = r.channel (channel);
        const auto recorded = std::min (r.recorded[(size_t) channel] + pushes, r.size);
        const auto newerValue = whole < recorded ? samples[newer] : 0.0f;
        const auto olderValue = whole + 1 < recorded ? samples[older] : 0.0f;
        return newerValue + frac * (olderValue - newerValue);
    }

    /** Reads n samples (fewer than the ring's size) into out as popAfter (channel, k + 1, delay)
        would for k = 0 .. n − 1: one delay, reaching none of the n pushes. Past what the ring
        recorded, the read runs along it in a loop without the per-sample position and
        recording checks. [audio thread] */
    void popRunAfter (int channel, float delay, float* out, int n) const noexcept
    {
        const auto& r = *running;
        const auto d = juce::jlimit (0.0f, (float) (r.size - 1), delay);
        const auto whole = (int) d;
        const auto frac = d - (float) whole;
        jassert (n >= 0 && n < r.size && whole >= n);

        // The older neighbour of every read is recorded (the newer one, pushed later, is too).
        if (whole + 1 >= std::min (r.recorded[(size_t) channel] + 1, r.size))
        {
            for (int k = 0; k < n; ++k)
                out[k] = popAfter (channel, k + 1, delay);
            return;
        }

        const auto* samples = r.channel (channel);
        auto newer = r.write[(size_t) channel] - whole;
        if (newer < 0)
            newer += r.size;
        for (int k = 0; k < n;)
        {
            if (newer == 0)
            {
                out[k++] = samples[0] + frac * (samples[r.size - 1] - samples[0]);
                newer = 1;
                continue;
            }
            const auto run = std::min (n - k, r.size - newer);
            for (int j = 0; j < run; ++j)
                out[k + j] = samples[newer + j] + frac * (samples[newer + j - 1] - samples[newer + j]);
            k += run;
            newer += run;
            if (newer == r.size)
                newer = 0;
        }
    }

    /** Reads n samples (fewer than the ring's size) into out as popAfter (channel, k + 1,
        delays[k]) would for k = 0 .. n − 1, for delays that reach none of the n pushes. Where
        the ring recorded past the longest of them, the reads skip the per-sample recording
        checks. [audio thread] */
    template <int capacity>
    void popRunAfter (int channel, const float* delays, float* out, int n) const noexcept
    {
        const auto& r = *running;
        const auto c = (size_t) channel;
        jassert (n <= capacity);
        // Four running maxima, so that the comparisons overlap.
        std::array<float, 4> longest {};
        int k = 0;
        for (; k + 4 <= n; k += 4)
            for (size_t j = 0; j < 4; ++j)
                longest[j] = std::max (longest[j], delays[k + (int) j]);
        for (; k < n; ++k)
            longest[0] = std::max (longest[0], delays[k]);
        const auto reach = std::max (std::max (longest[0], longest[1]), std::max (longest[2], longest[3]));
        if (wholeDelayOf (reach) + 1 >= std::min (r.recorded[c] + 1, r.size))
        {
            for (k = 0; k < n; ++k)
                out[k] = popAfter (channel, k + 1, delays[k]);
            return;
        }

        // The read positions first, four at a time; then the reads.
        std::array<int, (size_t) capacity> newer, older;
        std::array<float, (size_t) capacity> frac;
        const auto last = (float) (r.size - 1);
        const auto write = r.write[c], size = r.size;
        for (k = 0; k < n; ++k)
        {
            // As juce::jlimit (0, last, delay) holds it, in a form that runs four at a time.
            const auto d = std::min (std::max (delays[k], 0.0f), last);
            const auto whole = (int) d;
            frac[(size_t) k] = d - (float) whole;
            auto index = write + k - whole;
            index += index < 0 ? size : 0;
            index -= index >= size ? size : 0;
            newer[(size_t) k] = index;
            older[(size_t) k] = (index == 0 ? size : index) - 1;
        }
        const auto* samples = r.channel (channel);
        for (k = 0; k < n; ++k)
        {
            const auto x = samples[newer[(size_t) k]];
            out[k] = x + frac[(size_t) k] * (samples[older[(size_t) k]] - x);
        }
    }

    /** Reads ahead of the pushes of a stretch, as popAfter (channel, k + 1, min (delays[k],
        longest)) would into out[k], from k = 0 up to `limit` (at most capacity) or to the
        first read that would reach its own push; returns how many it read. A stretch at one
        delay (a glide at rest) reads along the ring in a plain run. [audio thread] */
    template <int capacity>
    int popStretchAfter (int channel, const float* delays, float longest, float* out, int limit) const noexcept
    {
        jassert (limit <= capacity);
        if (limit <= 0)
            return 0;

        // Counted without an early exit, so that the comparisons run four at a time.
        const auto first = delays[0];
        int differing = 0;
        for (int k = 1; k < limit; ++k)
            differing += delays[k] != first ? 1 : 0;
        if (differing == 0)
        {
            const auto delay = std::min (delays[0], longest);
            const auto length = std::min (limit, wholeDelayOf (delay));
            popRunAfter (channel, delay, out, length);
            return length;
        }

        std::array<float, (size_t) capacity> held;
        int length = 0;
        for (; length < limit; ++length)
        {
            held[(size_t) length] = std::min (delays[length], longest);
            if (wholeDelayOf (held[(size_t) length]) <= length)
                break;
        }
        popRunAfter<capacity> (channel, held.data(), out, length);
        return length;
    }

    /** The whole samples of a delay as pop() holds it, for telling which pushes it reaches.
        [audio thread] */
    int wholeDelayOf (float delay) const noexcept
    {
        return (int) juce::jlimit (0.0f, (float) (running->size - 1), delay);
    }

    /** Samples per channel of the running ring. [audio thread] */
    int getTotalSize() const noexcept { return running->size; }

    /** Samples per channel of the running ring as last seen by the message thread's side.
        [any thread] */
    int getRunningSize() const noexcept { return runningSize.load (std::memory_order_acquire); }

private:
    struct Ring
    {
        explicit Ring (int totalSize);
        float* channel (int c) noexcept { return data.get() + (size_t) c * (size_t) size; }
        const float* channel (int c) const noexcept { return data.get() + (size_t) c * (size_t) size; }

        const int size;
        juce::HeapBlock<float> data;
        std::array<int, numChannels> write {};
        std::array<int, numChannels> recorded {}; // samples pushed since the last clear, up to size
    };

    /** Copies the newest recorded samples of every channel from one ring into a fresh one. */
    static void carryOver (const Ring& from, Ring& to) noexcept;
    void deleteInTransit() noexcept;

    std::unique_ptr<Ring> running;
    std::atomic<Ring*> handedOver { nullptr };
    std::atomic<Ring*> givenBack { nullptr };
    std::atomic<int> requestedSize { 0 };
    std::atomic<int> runningSize { 0 };

    JUCE_DECLARE_NON_COPYABLE (QoSizedDelayLine)
};
