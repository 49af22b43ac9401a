#include "dsp/QoAHDR.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
/** Steps the envelope until it goes idle (at most `limit` samples); returns the values. */
std::vector<float> runToIdle (QoAHDR& envelope, int limit)
{
    std::vector<float> out;
    while (! envelope.isIdle() && (int) out.size() < limit)
    {
        float y = 0.0f;
        envelope.process (&y, 1);
        out.push_back (y);
    }
    return out;
}
} // namespace

TEST (QoAHDR, AttackAndDecayLandOnTheirEndPointsAfterTheirTimesWhateverTheCurve)
{
    for (const auto curve : { 0.0001f, 0.05f, 0.365f, 2.0f })
    {
        SCOPED_TRACE (curve);
        QoAHDR envelope;
        envelope.sampleRate = 48000.0;
        envelope.curve = curve;
        envelope.attackTime = 0.01f;  // 480 samples
        envelope.decayTime = 0.02f;   // 960 samples
        envelope.holdSamples = 100;
        envelope.sustainLevel = 0.0f;
        envelope.releaseTime = 0.005f;
        envelope.recalculateRates();
        envelope.start();

        const auto out = runToIdle (envelope, 10000);
        const auto firstFull = (int) (std::find (out.begin(), out.end(), 1.0f) - out.begin());
        EXPECT_NEAR (firstFull, 479, 1);

        // Hold: full level for 100 samples, then the decay reaches the 0.00011 floor at its end.
        EXPECT_EQ (out[(size_t) firstFull + 100], 1.0f);
        EXPECT_LT (out[(size_t) firstFull + 102], 1.0f);
        // The decay y(k) = (1 + c) r^k − c with r^960 = c / (1 + c) ends where it falls to 0.00011.
        const auto c = (double) curve;
        const auto decayEnd = 960.0 * std::log ((0.00011 + c) / (1.0 + c)) / std::log (c / (1.0 + c));
        EXPECT_NEAR ((double) out.size(), 480 + 100 + decayEnd + 1, 3.0);
        EXPECT_EQ (out.back(), 0.0f);
    }
}

TEST (QoAHDR, EmptySegmentsAreSkippedAndReleaseFadesLinearlyFromTheLevel)
{
    QoAHDR envelope;
    envelope.sampleRate = 1000.0;
    envelope.attackTime = 0.0f;
    envelope.decayTime = 0.0f;
    envelope.holdSamples = 0;
    envelope.releaseTime = 0.01f;
    envelope.sustainLevel = 0.5f;
    envelope.recalculateRates();

    // No attack, hold or decay: straight to full level and a linear release.
    envelope.start();
    EXPECT_EQ (envelope.state, QoAHDR::release);
    EXPECT_EQ (envelope.level, 1.0f);

    envelope.level = 0.8f;
    envelope.releaseFromLevel();
    const auto out = runToIdle (envelope, 100);
    ASSERT_NEAR ((double) out.size(), 10.0, 1.0);
    EXPECT_NEAR (out[4], 0.4f, 1.0e-5f);

    // Without a release time it stops at once, whether released or run into its release.
    envelope.releaseTime = 0.0f;
    envelope.level = 0.8f;
    envelope.releaseFromLevel();
    EXPECT_TRUE (envelope.isIdle());
    EXPECT_EQ (envelope.level, 0.0f);

    envelope.recalculateRates();
    envelope.start();
    float y = -1.0f;
    envelope.process (&y, 1);
    EXPECT_EQ (y, 0.0f);
    EXPECT_TRUE (envelope.isIdle());
}
