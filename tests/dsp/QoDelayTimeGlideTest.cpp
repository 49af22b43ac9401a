#include "dsp/QoDelayTimeGlide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
/** Glides channel 0 from a snapped start to a target for the given time; returns the times. */
std::vector<float> glide (double rate, float from, float to, double seconds)
{
    QoDelayTimeGlide glide;
    glide.prepare (rate);
    glide.snap (0, from);
    std::vector<float> times ((size_t) (seconds * rate), to);
    glide.process (0, times.data(), (int) times.size());
    return times;
}
} // namespace

TEST (QoDelayTimeGlide, FollowsAFirstOrderLowPassAt018Hz)
{
    // A step through a 0.18 Hz one-pole: 1 − e^(−t / τ) of the way after t, τ = 1 / (2π · 0.18)
    // = 0.884 s; from 100 ms to 500 ms that is 63 % after 0.884 s.
    const auto tau = 1.0 / (juce::MathConstants<double>::twoPi * 0.18);
    const auto times = glide (48000.0, 100.0f, 500.0f, 4.0);
    for (const double t : { 0.1, 0.884, 2.0, 3.9 })
        EXPECT_NEAR (times[(size_t) (t * 48000.0)], 500.0 - 400.0 * std::exp (-t / tau), 0.2) << t << " s";
}

TEST (QoDelayTimeGlide, ReachesALongTimeExactlyAtHighRates)
{
    // A 1 s to 2 s change in samples at 192 kHz: the glide lands on the target instead of
    // stalling where a step falls below the rounding of the time.
    const auto times = glide (192000.0, 192000.0f, 384000.0f, 30.0);
    EXPECT_NEAR (times.back(), 384000.0f, 0.05f);
}
