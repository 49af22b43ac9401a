#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoFlanger.h"
#include "dsp/TransferEstimate.h"

#include <gtest/gtest.h>

namespace
{
/** A flanger standing still at 1 ms (48 samples at 48 kHz, read 31 later), fully wet, its
    loop's high-pass at 20 Hz. */
struct StillFlanger
{
    StillFlanger (float feedback, bool invert)
    {
        flanger.depth = 0.0f;
        flanger.baseDelayMs = 1.0f;
        flanger.feedback = feedback;
        flanger.invertFeedback = invert;
        flanger.mix = 1.0f;
        modtest::prepare (flanger, 48000.0);
        flanger.setHighPassCutoff (20.0f);
    }

    QoFlanger flanger;
};
} // namespace

TEST (QoFlanger, FeedbackAddsTheEchoUnlessInvertedThroughItsLoopFilters)
{
    // At a small level tanh (g · y) is g · y, and the loop is linear: with the delay read at
    // D = 48 + 31 samples and the fed-back value waiting one more sample, the wet response is
    // H = F · z^−D / (1 − g · F · z^−(D + 1)), F the loop's high-pass and low-pass.
    constexpr double rate = 48000.0;
    constexpr int order = 14, period = 1 << order;
    constexpr double d = 48.0 + 31.0;
    for (const bool invert : { false, true })
    {
        SCOPED_TRACE (invert);
        StillFlanger still (0.6f, invert);
        const auto noise = qotest::periodicNoise (period, 3, 0.01f);
        auto left = noise, right = noise;
        modtest::run (still.flanger, left, right);
        const qotest::TransferEstimate measured (noise, left, rate, order, period, qotest::TransferEstimate::Segments::periodic);

        const auto g = invert ? -0.6 : 0.6;
        double largestError = 0.0;
        for (double f = 200.0; f < 10000.0; f += 37.0)
        {
            const auto loopFilters = modtest::tptHighPass (f, 20.0, rate) * modtest::tptLowPass (f, 14000.0, rate);
            const auto expected = loopFilters * modtest::delay (d, f, rate) / (1.0 - g * loopFilters * modtest::delay (d + 1.0, f, rate));
            largestError = std::max (largestError, std::abs (measured.magnitude (f) / std::abs (expected) - 1.0));
        }
        EXPECT_LT (largestError, 0.02);
    }
}

TEST (QoFlanger, SaturatedFeedbackKeepsTheRingBoundedAfterALoudBurst)
{
    // A linear loop at g = 0.93 would still ring at several times full scale 60 ms after a burst
    // at 100; with tanh the fed-back value stays within ±1, and what the loop filters make of it
    // within ±2.
    StillFlanger still (0.93f, false);
    constexpr int burst = 2400, total = 9600;
    auto left = qotest::whiteNoise (burst, 100.0f);
    left.resize (total, 0.0f);
    auto right = left;
    modtest::run (still.flanger, left, right);

    const auto tail = [&] (int from, int to)
    {
        float peak = 0.0f;
        for (int i = from; i < to; ++i)
            peak = std::max (peak, std::abs (left[(size_t) i]));
        return peak;
    };
    EXPECT_GT (tail (0, burst), 50.0f);
    EXPECT_LE (tail (burst + 2880, total), 2.0f);
    EXPECT_GT (tail (burst + 2880, total), 1.0e-3f); // still ringing
}

TEST (QoFlanger, WaveformsOutsideItsTwoTablesAreHeldToThem)
{
    const auto render = [] (int waveform)
    {
        QoFlanger flanger;
        flanger.rate = 3.0f;
        flanger.depth = 1.0f;
        flanger.waveform = waveform;
        modtest::prepare (flanger, 48000.0);
        auto left = modtest::sine (9600, 440.0, 48000.0), right = left;
        modtest::run (flanger, left, right);
        return left;
    };
    EXPECT_EQ (render (-1), render (0));
    EXPECT_EQ (render (7), render (1));
    EXPECT_NE (render (0), render (1));
}
