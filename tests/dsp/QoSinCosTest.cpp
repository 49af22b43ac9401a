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
