#include "dsp/FcractionalDelay.h"
#include "support/SineFit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace
{
// A power-of-two rate makes whole-sample times exact in float.
constexpr float binaryRate = 32768.0f;

FcractionalDelay<float> sizedLine (float rate, float seconds)
{
    FcractionalDelay<float> line;
    line.rate = rate;
    line.makeDelayLineWithSec (seconds);
    return line;
}

/** The line's impulse response on one channel at a fixed time. */
/** The line as it was when both channels shared one cached split of the time: the reference
    for the per-channel splits, which must read the same values, after a clear() too. */
class SharedSplitLine
{
public:
    explicit SharedSplitLine (int length) : maxDelay (length), buffer (2 * (size_t) length) {}

    void clear()
    {
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        apState = {};
        coef = 0.0f;
    }

    float readThenWrite (int channel, float seconds, float input, float rate)
    {
        if (seconds != lastTime)
        {
            const auto x = std::clamp (seconds * rate, 1.0f, (float) (maxDelay - 1));
            intDelay = (int) x;
            coef = ((float) intDelay - x) + 1.0f;
            lastTime = seconds;
        }

        auto* ring = buffer.data() + (size_t) channel * (size_t) maxDelay;
        auto& w = write[(size_t) channel];
        const auto r = (w - intDelay + maxDelay) % maxDelay;
        const auto r1 = (r - 1 + maxDelay) % maxDelay;
        auto& memory = apState[(size_t) channel];
        const auto y = ring[r1] + coef * ring[r] - coef * memory;
        memory = y;
        ring[w] = input;
        w = (w + 1) % maxDelay;
        return y;
    }

private:
    int maxDelay;
    std::vector<float> buffer;
    std::array<int, 2> write {};
    std::array<float, 2> apState {};
    float coef = 0.0f, lastTime = -1.0f;
    int intDelay = 0;
};

std::vector<float> impulseResponse (FcractionalDelay<float>& line, int channel, float seconds, int length)
{
    std::vector<float> out ((size_t) length);
    for (int n = 0; n < length; ++n)
        out[(size_t) n] = line.readThenWrite (channel, seconds, n == 0 ? 1.0f : 0.0f);
    return out;
}
} // namespace

TEST (FcractionalDelay, WholeSampleDelaysAreExact)
{
    struct Row
    {
        int samples;
        float requestedSamples; // what the time asks for, before the line holds it in range
    };
    // A 0.01 s line at 32768 Hz holds 327 samples: reads stay within 1 .. 326.
    const Row rows[] = { { 1, 1.0f }, { 37, 37.0f }, { 326, 326.0f }, { 1, 0.0f }, { 326, 5000.0f } };

    for (const auto& row : rows)
    {
        auto line = sizedLine (binaryRate, 0.01f);
        ASSERT_EQ (line.getMaxDelay(), 327);
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto out = impulseResponse (line, channel, row.requestedSamples / binaryRate, 400);
            for (int n = 0; n < 400; ++n)
                ASSERT_EQ (out[(size_t) n], n == row.samples ? 1.0f : 0.0f)
                    << "asked " << row.requestedSamples << ", channel " << channel << ", sample " << n;
        }
    }
}

TEST (FcractionalDelay, FractionalDelaysAreTheFirstOrderAllPass)
{
    // H(w) = e^(−jwD) (c + e^(−jw)) / (1 + c e^(−jw)), c = 1 − frac, D the whole part.
    const float delays[] = { 10.25f, 10.5f, 57.9f };
    const double frequencies[] = { 200.0, 3000.0, 9000.0 };

    for (const auto delay : delays)
        for (const auto frequency : frequencies)
        {
            auto line = sizedLine (binaryRate, 0.01f);
            const auto w = 2.0 * filtertest::pi * frequency / (double) binaryRate;
            filtertest::SineFit fit;
            for (int n = 0; n < 8192; ++n)
            {
                const auto y = line.readThenWrite (1, delay / binaryRate, (float) std::sin (w * n));
                if (n >= 4096)
                    fit.add (std::sin (w * n), std::cos (w * n), y);
            }

            const auto whole = std::floor ((double) delay);
            const auto c = 1.0 - ((double) delay - whole);
            const auto z = std::polar (1.0, -w);
            const auto expected = std::polar (1.0, -w * whole) * (c + z) / (1.0 + c * z);
            const auto measured = fit.gain (1.0);
            EXPECT_NEAR (std::abs (measured), 1.0, 1.0e-4) << delay << " samples at " << frequency << " Hz";
            EXPECT_NEAR (std::abs (measured - expected), 0.0, 1.0e-4) << delay << " samples at " << frequency << " Hz";
        }
}

TEST (FcractionalDelay, ChannelsAreIndependentAndClearForgetsEverything)
{
    auto line = sizedLine (binaryRate, 0.01f);
    const auto time = 20.0f / binaryRate;
    for (int n = 0; n < 10; ++n)
    {
        line.readThenWrite (0, time, 1.0f);
        EXPECT_EQ (line.readThenWrite (1, time, 0.0f), 0.0f) << "the right ring never saw the left input";
    }

    line.clear();
    for (int n = 0; n < 400; ++n)
        ASSERT_EQ (line.readThenWrite (0, time, 0.0f), 0.0f) << n;
}

TEST (FcractionalDelay, PerChannelSplitsReadWhatTheSharedSplitRead)
{
    // Stretches of two channels at equal and at different times, steady and gliding, each
    // started by a clear(): the reads must keep every bit, also while a clear leaves the
    // interpolation at c = 0 until the time moves.
    struct Stretch
    {
        float left, right; // seconds at the stretch's start
        float glide;       // seconds added per sample
        bool clearFirst;
    };
    const Stretch stretches[] = { { 0.00301f, 0.00301f, 0.0f, false }, { 0.00301f, 0.00301f, 0.0f, true },
                                  { 0.00377f, 0.00415f, 0.0f, false }, { 0.00377f, 0.00415f, 0.0f, true },
                                  { 0.00377f, 0.00415f, 1.0e-7f, true }, { 0.00415f, 0.00415f, 0.0f, true },
                                  { 0.00415f, 0.00211f, 0.0f, true }, { 0.00211f, 0.00211f, 0.0f, false },
                                  { 0.00211f, 0.00211f, 0.0f, true }, { 0.00101f, 0.00202f, -2.0e-8f, true } };

    constexpr float rate = 44100.0f;
    auto line = sizedLine (rate, 0.01f);
    SharedSplitLine reference (line.getMaxDelay());
    juce::Random random (7);
    for (const auto& stretch : stretches)
    {
        if (stretch.clearFirst)
        {
            line.clear();
            reference.clear();
        }
        for (int n = 0; n < 600; ++n)
            for (int channel = 0; channel < 2; ++channel)
            {
                const auto seconds = (channel == 0 ? stretch.left : stretch.right) + stretch.glide * (float) n;
                const auto x = random.nextFloat() * 2.0f - 1.0f;
                ASSERT_EQ (line.readThenWrite (channel, seconds, x), reference.readThenWrite (channel, seconds, x, rate))
                    << "stretch at " << stretch.left << " s, sample " << n << ", channel " << channel;
            }
    }
}
