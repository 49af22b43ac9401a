#include "dsp/QoTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
/** Distance in units in the last place between two finite floats of the same sign. */
std::int64_t ulpDistance (float a, float b)
{
    std::int32_t ia, ib;
    std::memcpy (&ia, &a, sizeof (ia));
    std::memcpy (&ib, &b, sizeof (ib));
    return std::abs ((std::int64_t) ia - (std::int64_t) ib);
}
} // namespace

TEST (QoTanh, WithinOneUlpOfTheCorrectlyRoundedTanh)
{
    // A geometric sweep from the subnormals to past saturation, both signs, plus the seam of
    // the two formulas.
    for (auto magnitude = 1.0e-39f; magnitude < 20.0f; magnitude *= 1.0001f)
        for (const auto x : { magnitude, -magnitude })
        {
            const auto exact = (float) std::tanh ((double) x);
            const auto distance = ulpDistance (qo::qodsp::tanhFloat (x), exact);
            ASSERT_LE (distance, 1) << "x = " << x;
        }
    for (const auto x : { 0.625f, std::nextafter (0.625f, 0.0f), -0.625f, 9.0f, 8.99f })
        EXPECT_LE (ulpDistance (qo::qodsp::tanhFloat (x), (float) std::tanh ((double) x)), 1) << x;
}

TEST (QoTanh, KeepsTheLimitsAndTheSpecialValues)
{
    const auto inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ (qo::qodsp::tanhFloat (0.0f), 0.0f);
    EXPECT_TRUE (std::signbit (qo::qodsp::tanhFloat (-0.0f)));
    EXPECT_EQ (qo::qodsp::tanhFloat (1.0e6f), 1.0f);
    EXPECT_EQ (qo::qodsp::tanhFloat (-1.0e6f), -1.0f);
    EXPECT_EQ (qo::qodsp::tanhFloat (inf), 1.0f);
    EXPECT_EQ (qo::qodsp::tanhFloat (-inf), -1.0f);
    EXPECT_TRUE (std::isnan (qo::qodsp::tanhFloat (std::numeric_limits<float>::quiet_NaN())));
    // Odd symmetry holds exactly: both formulas are odd in x.
    for (auto x = 0.01f; x < 10.0f; x *= 1.37f)
        EXPECT_EQ (qo::qodsp::tanhFloat (-x), -qo::qodsp::tanhFloat (x)) << x;
}

TEST (QoTanh, BlockAndPairFormsGiveTheScalarFormsBits)
{
    // Every stretch of the input (lanes and tail), and every pair of neighbours, against the
    // scalar form: the saturations that run it over blocks or two channels at once must not
    // change a bit of what they gave sample by sample.
    std::vector<float> x { 0.0f, -0.0f, 0.625f, std::nextafter (0.625f, 0.0f), -0.625f, 9.01f, -9.01f, 20.0f, 40.0f,
                           1.0e-40f, -1.0e-40f, 1.0e30f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };
    juce::Random random (31);
    for (int i = 0; i < 200000; ++i)
        x.push_back ((random.nextFloat() * 2.0f - 1.0f) * (i % 3 == 0 ? 30.0f : 2.0f));
    x.push_back (0.3f); // a tail that does not fill a lane step

    const auto bits = [] (float v)
    {
        std::uint32_t b;
        std::memcpy (&b, &v, sizeof b);
        return b;
    };

    std::vector<float> y (x.size());
    qo::qodsp::tanhFloats (x.data(), y.data(), (int) x.size());
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (bits (y[i]), bits (qo::qodsp::tanhFloat (x[i]))) << "x = " << x[i];

    for (size_t i = 0; i + 1 < x.size(); ++i)
    {
        const auto pair = qo::qodsp::tanhFloatPair (x[i], x[i + 1]);
        ASSERT_EQ (bits (pair[0]), bits (qo::qodsp::tanhFloat (x[i]))) << "x = " << x[i];
        ASSERT_EQ (bits (pair[1]), bits (qo::qodsp::tanhFloat (x[i + 1]))) << "x = " << x[i + 1];
    }
}
