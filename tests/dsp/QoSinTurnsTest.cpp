#include "dsp/QoSinTurns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The polynomial sine against the library's, and its four-lane form against the one-lane form
// bit for bit: the LFOs' sine shape runs every sample through the four-lane form.
namespace
{
std::vector<float> turnsToTry()
{
    std::vector<float> x;
    for (int i = -2400; i <= 2400; ++i)
        x.push_back ((float) i / 1200.0f); // −2..2 turns, every fold boundary among them
    for (const auto edge : { 0.25f, -0.25f, 0.5f, -0.5f, 0.75f, 1.75f, 0.2499999f, 0.2500001f, -0.0f, 1.0e-30f })
        x.push_back (edge);
    for (const auto far : { 4194304.0f, -5.0e6f, 1.0e9f, 123456.78f })
        x.push_back (far); // beyond 2^22 the four-lane form goes lane by lane
    while (x.size() % QoFloat4::numLanes != 0)
        x.push_back (0.1f);
    return x;
}
} // namespace

TEST (QoSinTurns, FollowsTheLibrarySine)
{
    for (const auto x : turnsToTry())
    {
        if (std::abs (x) > 2.0f)
            continue;
        ASSERT_NEAR (qo::qodsp::sinTurns (x), std::sin (2.0 * juce::MathConstants<double>::pi * (double) x), 1.0e-6) << x;
    }
}

TEST (QoSinTurns, FourLanesGiveTheOneLaneResultsBitForBit)
{
    const auto x = turnsToTry();
    for (size_t i = 0; i < x.size(); i += QoFloat4::numLanes)
    {
        const auto y = qo::qodsp::sinTurns (QoFloat4::load (x.data() + i));
        for (int lane = 0; lane < QoFloat4::numLanes; ++lane)
            ASSERT_EQ (y[lane], qo::qodsp::sinTurns (x[i + (size_t) lane])) << x[i + (size_t) lane];
    }
}
