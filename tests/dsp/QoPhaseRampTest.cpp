#include "dsp/QoPhaseRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// The phase loops' remainder stands in for std::fmod (x, 1): it must give the library's bits
// for every float, in the range it shortcuts and outside it.
TEST (QoPhaseRamp, FracIsTheLibrarysRemainderBitForBit)
{
    std::vector<float> values { 0.0f, -0.0f, 1.0f, 2.0f, -1.0f, 0.5f, 1.5f, std::nextafter (1.0f, 0.0f),
                                std::nextafter (2.0f, 0.0f), std::nextafter (1.0f, 2.0f), 1.0e-40f, -1.0e-40f, 3.75f,
                                -2.5f, 1.0e9f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };
    juce::Random random (12);
    for (int i = 0; i < 100000; ++i)
        values.push_back (6.0f * random.nextFloat() - 3.0f);

    for (const auto x : values)
    {
        const auto expected = std::fmod (x, 1.0f);
        const auto actual = qoPhaseRamp::frac (x);
        std::uint32_t expectedBits, actualBits;
        std::memcpy (&expectedBits, &expected, sizeof expectedBits);
        std::memcpy (&actualBits, &actual, sizeof actualBits);
        ASSERT_EQ (actualBits, expectedBits) << "x = " << x;
    }
}
