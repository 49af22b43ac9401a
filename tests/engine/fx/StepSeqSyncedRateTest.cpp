#include "engine/fx/CalcUtils.h"

#include <gtest/gtest.h>

TEST (CalcUtils, SyncedStepSequencerRatesFollowDivisionClockTypeAndTempo)
{
    struct Case
    {
        int division, clockType;
        float bpm, hz;
    };

    // One 16-step cycle: 16 steps of one division each; a bar lasts 240 / bpm seconds.
    const Case cases[] = {
        { 11, 0, 120.0f, 0.5f },              // sixteenths: 0.125 s a step
        { 11, 1, 120.0f, 0.7499996f },        // triplet step 0.0833334 s
        { 11, 2, 120.0f, 0.3333333f },        // dotted step 0.1875 s
        { 11, 7, 120.0f, 0.5f },              // unknown clock types are normal
        { 11, -1, 120.0f, 0.5f },
        { 0, 0, 120.0f, 1.0f / 4096.0f },     // 128 bars: a 256 s step
        { 7, 0, 120.0f, 1.0f / 32.0f },       // one bar a step
        { 9, 0, 120.0f, 0.125f },
        { 9, 1, 120.0f, 0.1874999f },
        { 13, 0, 90.0f, 1.5f },               // 1/64 at 90 bpm: 1/24 s a step
        { 14, 0, 120.0f, 4.0f },
        { 11, 0, 10.0f, 1.0f / 24.0f },
        { 15, 0, 120.0f, 0.0625f },           // out of range: one cycle in 16 s
        { 15, 2, 60.0f, 0.0625f },
        { 99, 0, 200.0f, 0.0625f },
        { -1, 0, 120.0f, 0.0625f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "division " << c.division << ", type " << c.clockType << ", " << c.bpm << " bpm");
        EXPECT_NEAR (CalcUtils::getStaepSqSyncedRateHz (c.division, c.clockType, c.bpm), c.hz, c.hz * 2e-6f);
    }
}
