#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoSmpTremolo.h"

#include <gtest/gtest.h>

TEST (QoSmpTremolo, FullDepthMultipliesByARaisedCosineThatStartsAtOne)
{
    constexpr double rate = 48000.0;
    QoSmpTremolo tremolo;
    tremolo.rate.setCurrentAndTargetValue (4.0f);
    tremolo.setWetProportion (1.0f);
    modtest::prepare (tremolo, rate);

    std::vector<float> left ((size_t) rate, 1.0f), right (left.size(), -0.5f);
    modtest::run (tremolo, left, right);

    // The LFO restarts at phase 0, its increment gliding in over 5 ms.
    const auto phases = modtest::glidingPhases ((int) left.size(), 4.0, rate, (int) (rate * 0.005));
    for (size_t n = 0; n < left.size(); n += 101)
    {
        const auto gain = 0.5 + 0.5 * std::cos (2.0 * modtest::pi * phases[n]);
        ASSERT_NEAR (left[n], gain, 0.001) << n;
        ASSERT_NEAR (right[n], -0.5 * gain, 0.001) << n;
    }
    // Silent at the trough, half a cycle in.
    const auto trough = std::min_element (left.begin(), left.begin() + (long) (rate / 4.0));
    EXPECT_NEAR (*trough, 0.0f, 1.0e-4f);
    EXPECT_NEAR (phases[(size_t) (trough - left.begin())], 0.5, 0.002); // the table is flat over its middle step
}
