#include "dsp/QoDelayTimeGlide.h"

#include <gtest/gtest.h>

#include <array>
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

TEST (QoDelayTimeGlide, GlidesBothChannelsAsTheFrameworkLowPassSampleForSample)
{
    // Block-wise constant times as the delays write them: a jump, a long hold (far past where
    // the states come to rest and the glide skips its steps), a jump back and a hold. Both
    // channels at once and one channel alone against JUCE's first-order TPT low-pass.
    constexpr double rate = 8000.0;
    constexpr int blockSize = 64;
    QoDelayTimeGlide pair, single;
    std::array<juce::dsp::FirstOrderTPTFilter<double>, 2> reference;
    for (auto& filter : reference)
    {
        filter.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
        filter.prepare ({ rate, (juce::uint32) blockSize, 1 });
        filter.setCutoffFrequency (QoDelayTimeGlide::cutoffHz);
    }
    pair.prepare (rate);
    single.prepare (rate);
    for (int ch = 0; ch < 2; ++ch)
    {
        pair.snap (ch, 800.0f);
        single.snap (ch, 800.0f);
        reference[(size_t) ch].reset (800.0);
    }

    std::array<std::array<float, blockSize>, 2> pairTimes, singleTimes;
    for (int b = 0; b < 20000; ++b)
    {
        const auto stage = b < 10 ? 0 : (b < 12000 ? 1 : 2);
        const float targets[][2] = { { 800.0f, 800.0f }, { 2345.6f, 1571.55f }, { 120.25f, 1571.55f } };
        for (size_t ch = 0; ch < 2; ++ch)
        {
            pairTimes[ch].fill (targets[stage][ch]);
            singleTimes[ch].fill (targets[stage][ch]);
        }
        pair.process (pairTimes[0].data(), pairTimes[1].data(), blockSize);
        for (int ch = 0; ch < 2; ++ch)
            single.process (ch, singleTimes[(size_t) ch].data(), blockSize);

        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t i = 0; i < blockSize; ++i)
            {
                const auto expected = (float) reference[ch].processSample (0, (double) targets[stage][ch]);
                ASSERT_EQ (pairTimes[ch][i], expected) << "block " << b << ", channel " << ch;
                ASSERT_EQ (singleTimes[ch][i], expected) << "block " << b << ", channel " << ch;
            }
    }
}
