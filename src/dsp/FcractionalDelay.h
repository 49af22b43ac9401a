#pragma once

#include <algorithm>
#include <array>
#include <vector>

/** A two-channel ring buffer read at a fractional delay given in seconds, with first-order
    all-pass interpolation: the delay memory of the dual comb.

    Each sample a channel is read, then written (readThenWrite). For a delay of X = t · rate
    samples, with D its integer part and c = 1 − frac(X), the read is
        y[n] = x[n − D − 1] + c · x[n − D] − c · y[n − 1],
    which is exact for whole-sample delays and an all-pass for the others. The split of the
    delay into D and c is cached while the time does not change; both channels share the cache.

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
        coef = SampleType (0);
    }

    /** Reads channel 0 or 1 at `seconds`, then stores `input` as that channel's newest sample.
        Delays are meant to stay within 1 .. maxDelay − 1 samples and are held there: a shorter
        one would read the ring's oldest sample, a longer one outside the ring. [audio thread] */
    SampleType readThenWrite (int channel, float seconds, SampleType input) noexcept
    {
        if (seconds != lastTime)
        {
            const auto x = std::clamp (seconds * rate, 1.0f, (float) (maxDelay - 1));
            intDelay = (int) x;
            coef = (SampleType) (((float) intDelay - x) + 1.0f);
            lastTime = seconds;
        }

        auto* ring = buffer.data() + (size_t) channel * (size_t) maxDelay;
        auto& w = write[(size_t) channel];
        auto r = w - intDelay;
        if (r < 0)
            r += maxDelay;
        auto r1 = r - 1;
        if (r1 < 0)
            r1 += maxDelay;

        auto& memory = apState[(size_t) channel];
        const auto y = ring[r1] + coef * ring[r] - coef * memory;
        memory = y;

        ring[w] = input;
        if (++w >= maxDelay)
            w = 0;
        return y;
    }

    /** Samples per second the delay times are counted in; the owner stores max(rate, 1000)
        before sizing. */
    float rate = 1000.0f;

    int getMaxDelay() const noexcept { return maxDelay; }
    float getMaxSeconds() const noexcept { return maxSeconds; }

private:
    static constexpr int defaultMaxDelay = 1000;

    void resizeRings (int samples)
    {
        maxDelay = samples;
        buffer.assign ((size_t) numChannels * (size_t) maxDelay, SampleType (0));
        write = {};
        apState = {};
        coef = SampleType (0);
        lastTime = -1.0f;
    }

    std::vector<SampleType> buffer;
    std::array<int, numChannels> write {};
    std::array<SampleType, numChannels> apState {};
    SampleType coef = SampleType (0);
    int intDelay = 0;
    int maxDelay = defaultMaxDelay;
    float maxSeconds = 0.003f;
    float lastTime = -1.0f;
};
