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

// The lane form of frac of sums must give the per-sample form's bits, whether a group of four
// lies within its shortcut range or not, in place and into another array, with a tail.
TEST (QoPhaseRamp, FracOfSumsIsFracOfEachSumBitForBit)
{
    std::vector<float> phases { 0.0f, -0.0f, 1.0f, std::nextafter (1.0f, 0.0f), 0.5f, 1.0e-40f, -0.25f, 3.5f,
                                std::numeric_limits<float>::quiet_NaN(), 0.75f, 0.125f, 1.25f };
    juce::Random random (13);
    for (int i = 0; i < 4001; ++i)
        phases.push_back (random.nextFloat());

    for (const auto offset : { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 0.999f, -0.5f })
    {
        std::vector<float> out (phases.size()), inPlace = phases;
        qoPhaseRamp::writeFracOfSums (phases.data(), offset, out.data(), (int) phases.size());
        qoPhaseRamp::writeFracOfSums (inPlace.data(), offset, inPlace.data(), (int) inPlace.size());
        for (size_t i = 0; i < phases.size(); ++i)
        {
            const auto expected = qoPhaseRamp::frac (phases[i] + offset);
            std::uint32_t expectedBits, outBits, inPlaceBits;
            std::memcpy (&expectedBits, &expected, sizeof expectedBits);
            std::memcpy (&outBits, &out[i], sizeof outBits);
            std::memcpy (&inPlaceBits, &inPlace[i], sizeof inPlaceBits);
            ASSERT_EQ (outBits, expectedBits) << "phase " << phases[i] << ", offset " << offset;
            ASSERT_EQ (inPlaceBits, expectedBits) << "phase " << phases[i] << ", offset " << offset;
        }
    }
}

// The phasors' lane wrap, chosen by a mask, must give the bits of the per-lane branch it replaced
// for every kind of lane (below, at and above 1, zeros, tiny and huge values, NaN).
TEST (QoPhaseRamp, LaneWrapIsThePerLaneBranchBitForBit)
{
    std::vector<float> values { 0.0f, -0.0f, 1.0f, std::nextafter (1.0f, 2.0f), std::nextafter (1.0f, 0.0f), 2.0f, 1.0e-40f,
                                -1.0e-40f, -0.5f, 1.0e9f, std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN() };
    juce::Random random (14);
    while (values.size() % 4 != 0 || values.size() < 4000)
        values.push_back (2.5f * random.nextFloat() - 0.25f);

    for (size_t i = 0; i < values.size(); i += 4)
    {
        float expected[4];
        for (size_t k = 0; k < 4; ++k)
            expected[k] = values[i + k] > 1.0f ? values[i + k] - 1.0f : values[i + k];
        const auto actual = wrapAboveOne (QoFloat4::load (values.data() + i));
        EXPECT_EQ (std::memcmp (expected, actual.lane, sizeof expected), 0) << "from value " << values[i];
    }
}
