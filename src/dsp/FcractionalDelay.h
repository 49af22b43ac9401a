#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

/** A two-channel ring buffer read at a fractional delay given in seconds, with first-order
    all-pass interpolation: the delay memory of the dual comb.

    Each sample a channel is read, then written (read and write, or readThenWrite). For a delay
    of X = t · rate samples, with D its integer part and c = 1 − frac(X), the read is
        y[n] = x[n − D − 1] + c · x[n − D] − c · y[n − 1],
    which is exact for whole-sample delays and an all-pass for the others. Each channel keeps
    the split of its time into D and c while that time does not change, so two channels at
    different times (the dual comb's crossed ones) do not recompute it every sample.

    After clear() the reads use c = 0 (the whole part D + 1 alone) for as long as every read
    asks for the time last read before it; the first other time ends that for both channels.

    makeDelayLineWithSec allocates [message thread]; every other operation is [audio thread]. */
template <typename SampleType>
class FcractionalDelay
{
public:
    static constexpr int numChannels = 2;

    /** An unsized line holds 1000 samples, so it can be read safely before the owner sizes it. */
    FcractionalDelay() { resizeRings (defaultMaxDelay); }

    /** Sizes both rings for delays up to `seconds` at `rate` (which the owner sets first, at
        least 1000) and clears them. Allocates. [message thread] */
    void makeDelayLineWithSec (float seconds)
    {
        maxSeconds = seconds;
        resizeRings (std::max (2, (int) (rate * seconds)));
    }

    /** Zeroes both rings and the interpolators' memories. [audio thread] */
    void clear() noexcept
    {
        std::fill (buffer.begin(), buffer.end(), SampleType (0));
        apState = {};
        const auto last = splits[(size_t) lastChannel];
        splits.fill ({ last.seconds, last.intDelay, SampleType (0) });
        uninterpolated = true;
    }

    /** Reads channel 0 or 1 at `seconds`; write() then stores that channel's newest sample.
        Delays are meant to stay within 1 .. maxDelay − 1 samples and are held there: a shorter
        one would read the ring's oldest sample, a longer one outside the ring. [audio thread] */
    SampleType read (int channel, float seconds) noexcept
    {
        auto& split = splits[(size_t) channel];
        if (seconds != split.seconds)
            resplit (split, seconds);
        lastChannel = channel;

        const auto* ring = buffer.data() + (size_t) channel * (size_t) maxDelay;
        auto r = writeIndex[(size_t) channel] - split.intDelay;
        if (r < 0)
            r += maxDelay;
        auto r1 = r - 1;
        if (r1 < 0)
            r1 += maxDelay;

        auto& memory = apState[(size_t) channel];
        const auto y = ring[r1] + split.coef * ring[r] - split.coef * memory;
        memory = y;
        return y;
    }

    /** Stores `input` as the newest sample of a channel read this sample. [audio thread] */
    void write (int channel, SampleType input) noexcept
    {
        auto& w = writeIndex[(size_t) channel];
        buffer[(size_t) channel * (size_t) maxDelay + (size_t) w] = input;
        if (++w >= maxDelay)
            w = 0;
    }

    /** read() and then write(). [audio thread] */
    SampleType readThenWrite (int channel, float seconds, SampleType input) noexcept
    {
        const auto y = read (channel, seconds);
        write (channel, input);
        return y;
    }

    /** Samples per second the delay times are counted in; the owner stores max(rate, 1000)
        before sizing. */
    float rate = 1000.0f;

    int getMaxDelay() const noexcept { return maxDelay; }
    float getMaxSeconds() const noexcept { return maxSeconds; }

private:
    static constexpr int defaultMaxDelay = 1000;

    /** A channel's time and its split into the whole delay D and the all-pass coefficient c. */
    struct Split
    {
        float seconds = unsplit;
        int intDelay = 0;
        SampleType coef = SampleType (0);
    };

    /** A time no read asks for (NaN equals nothing), so the next read splits afresh. */
    static constexpr float unsplit = std::numeric_limits<float>::quiet_NaN();

    void resplit (Split& split, float seconds) noexcept
    {
        if (uninterpolated)
        {
            splits.fill ({});
            uninterpolated = false;
        }

        const auto x = std::clamp (seconds * rate, 1.0f, (float) (maxDelay - 1));
        split.intDelay = (int) x;
        split.coef = (SampleType) (((float) split.intDelay - x) + 1.0f);
        split.seconds = seconds;
    }

    void resizeRings (int samples)
    {
        maxDelay = samples;
        buffer.assign ((size_t) numChannels * (size_t) maxDelay, SampleType (0));
        writeIndex = {};
        apState = {};
        splits.fill ({});
        uninterpolated = false;
    }

    std::vector<SampleType> buffer;
    std::array<int, numChannels> writeIndex {};
    std::array<SampleType, numChannels> apState {};
    std::array<Split, numChannels> splits {};
    int lastChannel = 0;
    bool uninterpolated = false; // since clear(), until a read asks for another time
    int maxDelay = defaultMaxDelay;
    float maxSeconds = 0.003f;
};
