#include "dsp/QoSinCos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST (QoSinCos, SinCosOfPhasesMatchesTheLibrary)
{
    // 1001 phases over a whole turn, the quadrant edges among them; 1001 is no multiple of 4,
    // so the last samples take the library road.
    std::vector<float> phases (1001), sines (1001), cosines (1001);
    for (size_t i = 0; i < phases.size(); ++i)
        phases[i] = (float) i / 1000.0f;
    qo::qodsp::sinCosOfPhases (phases.data(), sines.data(), cosines.data(), (int) phases.size());
    for (size_t i = 0; i < phases.size(); ++i)
    {
        const auto angle = 6.2831855f * phases[i];
        EXPECT_NEAR (sines[i], std::sin (angle), 3.0e-7f) << phases[i];
        EXPECT_NEAR (cosines[i], std::cos (angle), 3.0e-7f) << phases[i];
    }
}

TEST (QoSinCos, FourLanesGiveTheOneLaneResultsBitForBit)
{
    // Angles over several turns either side of 0, the octant edges among them, and magnitudes
    // beyond 2^22 that the four-lane form leaves to the one-lane form.
    std::vector<float> angles;
    for (int i = -4000; i < 4000; ++i)
        angles.push_back ((float) i * 0.0078539816f);
    for (const auto edge : { 0.0f, -0.0f, 0.78539819f, 1.5707964f, 3.1415927f, -3.1415927f, 6.2831855f, 5.0e6f, -1.0e9f, 12345.6f })
        angles.push_back (edge);
    while (angles.size() % 4 != 0)
        angles.push_back (1.0f);

    for (size_t i = 0; i < angles.size(); i += 4)
    {
        QoFloat4 sines, cosines;
        qo::qodsp::cephesSinCos (QoFloat4::load (angles.data() + i), sines, cosines);
        for (int lane = 0; lane < 4; ++lane)
        {
            float sine = 0.0f, cosine = 0.0f;
            qo::qodsp::cephesSinCos (angles[i + (size_t) lane], sine, cosine);
            ASSERT_EQ (sines[lane], sine) << angles[i + (size_t) lane];
            ASSERT_EQ (cosines[lane], cosine) << angles[i + (size_t) lane];
        }
    }
}
