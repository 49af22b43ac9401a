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

TEST (QoFlanger, OutputStaysBitForBitWhatItWasWhenItSaturatedSampleBySample)
{
    // Fingerprints of the flanger as it was when each sample's feedback was saturated before
    // the next sample was pushed, recorded from that code: the feedback of a stretch shorter
    // than the shortest read delay is now saturated over the stretch at once and must give the
    // same bits. Swept, with feedback both ways, both shapes, one and two channels, odd
    // blocks, and the shortest delay at a low rate.
    struct Case
    {
        float feedback;
        bool invert;
        int waveform, channels, blockSize;
        double rate;
        float baseDelayMs;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        { 0.5f, false, 0, 2, 256, 48000.0, 7.0f, 0x07e7e7ba8babd3fdull },
        { 0.95f, true, 1, 2, 77, 48000.0, 3.0f, 0xae2fb069ff02b943ull },
        { 0.0f, false, 0, 1, 33, 44100.0, 7.0f, 0x7a6bffe43974eac3ull },
        { 0.8f, false, 1, 2, 1, 96000.0, 1.0f, 0xc7fe23c5866a841cull },
        { 0.99f, false, 0, 2, 512, 8000.0, 0.0f, 0xe998e9276d3480a7ull },
        { 0.7f, false, 0, 2, 256, 48000.0, 296.0f, 0xb3e7a201ccda704eull }, // reads at the line's end, sample by sample
    };

    for (const auto& c : cases)
    {
        QoFlanger flanger;
        flanger.rate = 2.5f;
        flanger.depth = 0.7f;
        flanger.feedback = c.feedback;
        flanger.invertFeedback = c.invert;
        flanger.waveform = c.waveform;
        flanger.mix = 0.6f;
        flanger.baseDelayMs = c.baseDelayMs;
        flanger.stereoOffset = 0.25f;
        modtest::prepare (flanger, c.rate);
        flanger.update();

        const auto hash = modtest::fingerprintOfNoise (flanger, 4, c.channels, c.blockSize);
        EXPECT_EQ (hash, c.fingerprint) << "feedback " << c.feedback << ", " << c.channels << " channels, blocks of "
                                        << c.blockSize << " at " << c.rate << ": 0x" << std::hex << hash;
    }
}
