#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoVibrato.h"

#include <gtest/gtest.h>

namespace
{
constexpr double probeHz = 100.0;

/** The delay a 100 Hz probe takes through a vibrato, per probe period, on both channels; the
    band-limiting filters at 20 Hz and 20 kHz, whose phase is taken out. */
struct Tracks
{
    Tracks (double rate, float lfoHz, float depth, float stereo, double seconds)
    {
        QoVibrato vibrato;
        vibrato.rate = lfoHz;
        vibrato.depth = depth;
        vibrato.setStereoOffset (stereo);
        modtest::prepare (vibrato, rate);

        const auto input = modtest::sine ((int) (seconds * rate), probeHz, rate);
        auto l = input, r = input;
        modtest::run (vibrato, l, r);

        const auto filters = modtest::tptHighPass (probeHz, 20.0, rate) * modtest::tptLowPass (probeHz, 20000.0, rate);
        left = modtest::delayTrack (input, l, probeHz, rate, std::arg (filters));
        right = modtest::delayTrack (input, r, probeHz, rate, std::arg (filters));
    }

    std::vector<double> left, right;
};

std::pair<double, double> rangeOf (const std::vector<double>& track, size_t from)
{
    const auto [low, high] = std::minmax_element (track.begin() + (long) from, track.end());
    return { *low, *high };
}
} // namespace

TEST (QoVibrato, DepthSwingsTheDelayFromTheOneMillisecondFloorUpToSevenMilliseconds)
{
    // Delay = max (7 ms · depth · LFO, 1 ms) with the LFO's shape running from 0 to 1.
    struct Case
    {
        float depth;
        double longestMs;
    };
    for (const auto& c : { Case { 1.0f, 7.0 * 0.99999 }, Case { 0.5f, 3.5 }, Case { 0.01f, 1.0 } })
    {
        SCOPED_TRACE (c.depth);
        const Tracks tracks (48000.0, 2.0f, c.depth, 0.0f, 1.2);
        const auto [shortest, longest] = rangeOf (tracks.left, 5);
        EXPECT_NEAR (shortest * 1000.0, 1.0, 0.02);
        EXPECT_NEAR (longest * 1000.0, c.longestMs, 0.05);
    }
}

TEST (QoVibrato, TheLfoRunsAtItsRateWhateverTheSampleRate)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        const Tracks tracks (rate, 2.5f, 1.0f, 0.0f, 2.1);
        const auto peaks = modtest::peaksOf (tracks.left, 10);
        ASSERT_GE (peaks.size(), 4u);
        const auto periods = (double) (peaks.back() - peaks.front()) / (double) (peaks.size() - 1);
        EXPECT_NEAR (periods / probeHz, 1.0 / 2.5, 0.011); // within one probe period
    }
}

TEST (QoVibrato, StereoOffsetOfHalfACyclePutsTheChannelsInAntiphase)
{
    const Tracks tracks (48000.0, 2.0f, 1.0f, 0.5f, 1.2);
    // Each channel's longest delay falls where the other's is at its floor.
    for (const auto peak : modtest::peaksOf (tracks.left, 10))
        EXPECT_NEAR (tracks.right[peak] * 1000.0, 1.0, 0.05) << "at period " << peak;
    for (const auto peak : modtest::peaksOf (tracks.right, 10))
        EXPECT_NEAR (tracks.left[peak] * 1000.0, 1.0, 0.05) << "at period " << peak;
}
