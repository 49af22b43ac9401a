#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoChorus.h"

#include <gtest/gtest.h>

TEST (QoChorus, FeedbackSubtractsTheEchoUnlessInverted)
{
    // An impulse comes back after 7 ms (336 samples at 48 kHz) and then every 337 samples (the
    // fed-back value waits for the next sample); each echo is the previous one times −g (g
    // with invert).
    for (const bool invert : { false, true })
    {
        SCOPED_TRACE (invert);
        QoChorus chorus;
        chorus.depth = 0.0f;
        chorus.feedback = 0.9f;
        chorus.invertFeedback = invert;
        chorus.mix = 1.0f;
        modtest::prepare (chorus, 48000.0);

        std::vector<float> left (4 * 336, 0.0f), right (left.size(), 0.0f);
        left[0] = right[0] = 1.0f;
        modtest::run (chorus, left, right);

        const auto expectedRatio = invert ? 0.9f : -0.9f;
        const auto echoAt = [&] (int k) { return left[(size_t) (k * 337 - 1)]; };
        for (int echo = 1; echo < 3; ++echo)
            EXPECT_NEAR (echoAt (echo + 1) / echoAt (echo), expectedRatio, 0.01f) << "echo " << echo;
        // The first echo: 1.3 · 1.15 times the filters' first sample, (1 − G_hp) · G_lp with
        // G = t / (1 + t), t = tan (π · cutoff / fs).
        const auto coefficient = [] (double cutoff) { const auto t = std::tan (modtest::pi * cutoff / 48000.0); return t / (1.0 + t); };
        EXPECT_NEAR (left[336], 1.3 * 1.15 * (1.0 - coefficient (20.0)) * coefficient (20000.0), 1.0e-3);
    }
}

TEST (QoChorus, StereoOffsetOfHalfACycleMovesTheVoicesOppositeWays)
{
    // Fully wet and without feedback, the delayed tap dominates each channel's phase at a low
    // probe, so the probe's delay follows each channel's LFO.
    constexpr double rate = 48000.0, probeHz = 100.0;
    QoChorus chorus;
    chorus.rate = 2.0f;
    chorus.depth = 1.0f;
    chorus.mix = 1.0f;
    chorus.setStereoOffset (0.5f);
    modtest::prepare (chorus, rate);

    const auto input = modtest::sine ((int) (1.2 * rate), probeHz, rate);
    auto left = input, right = input;
    modtest::run (chorus, left, right);
    const auto l = modtest::delayTrack (input, left, probeHz, rate);
    const auto r = modtest::delayTrack (input, right, probeHz, rate);

    int opposite = 0, compared = 0;
    for (size_t i = 20; i + 1 < l.size(); ++i)
    {
        const auto dl = l[i + 1] - l[i], dr = r[i + 1] - r[i];
        if (std::abs (dl) > 1.0e-5 && std::abs (dr) > 1.0e-5)
        {
            ++compared;
            opposite += (dl > 0) != (dr > 0) ? 1 : 0;
        }
    }
    ASSERT_GT (compared, 50);
    EXPECT_GT (opposite, compared * 9 / 10);
}
