#include "dsp/QoLfoShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

// JUCE's lookup-table transform is the reference: the shape table stands in for it in the
// modulation cores, so both its forms must give the framework's results bit for bit, inside the
// range, at its ends and beyond them (where both clamp), for block lengths that leave a tail,
// and around a NaN, which must not stop the rest of the block from being looked up.
TEST (QoLfoShapeTable, MatchesJuceLookupTableTransform)
{
    struct Case
    {
        std::function<float (float)> fn;
        float low, high;
        size_t points;
    };
    const Case cases[] = {
        { [] (float x) { return std::sin (6.2831855f * x); }, 0.0f, 1.0f, 128 },
        { [] (float x) { return 1.0f - 2.0f * std::abs (x - 0.5f); }, 0.0f, 1.0f, 128 },
        { [] (float x) { return std::exp (x); }, -3.0f, 2.5f, 37 },
        { [] (float x) { return x * x; }, 0.25f, 4.0f, 2 },
    };

    juce::Random random (11);
    for (const auto& c : cases)
    {
        juce::dsp::LookupTableTransform<float> reference (c.fn, c.low, c.high, c.points);
        qoLfo::ShapeTable table;
        table.initialise (c.fn, c.low, c.high, c.points);

        std::vector<float> input;
        for (int i = 0; i < 1003; ++i)
        {
            const auto span = c.high - c.low;
            input.push_back (c.low - 0.2f * span + 1.4f * span * random.nextFloat());
        }
        input.insert (input.end(), { c.low, c.high, std::nextafter (c.high, c.low), -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::infinity() });

        std::vector<float> output (input.size());
        table.process (input.data(), output.data(), input.size());
        for (size_t i = 0; i < input.size(); ++i)
        {
            const auto expected = reference.processSample (input[i]);
            ASSERT_EQ (table.processSample (input[i]), expected) << "input " << input[i];
            ASSERT_EQ (output[i], expected) << "input " << input[i] << " at " << i;
        }

        // A NaN in the second group of four: the groups around it still match.
        auto withNaN = input;
        withNaN[5] = std::numeric_limits<float>::quiet_NaN();
        table.process (withNaN.data(), withNaN.data(), 16);
        EXPECT_TRUE (std::isnan (withNaN[5]));
        for (size_t i = 0; i < 16; ++i)
        {
            if (i != 5)
            {
                ASSERT_EQ (withNaN[i], reference.processSample (input[i])) << "at " << i;
            }
        }
    }
}

// The lane form of the delay-time floor must give the per-sample formula's bits, below, at and
// above the 1 ms floor, for NaN, and in the tail.
TEST (QoLfoShapeTable, DelayTimesMatchThePerSampleFormula)
{
    std::vector<float> values { -1.0f, 0.0f, -0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(), -0.2f, 0.999f };
    juce::Random random (15);
    for (int i = 0; i < 1001; ++i)
        values.push_back (2.4f * random.nextFloat() - 1.2f);

    for (const auto& [width, base, perMs] : { std::tuple { 3.5f, 7.0f, 48.0f }, std::tuple { 5.5f, 1.0f, 44.1f },
                                              std::tuple { 20.0f, 0.5f, 96.0f } })
    {
        auto times = values;
        qoLfo::toDelayTimes (times.data(), times.size(), width, base, perMs);
        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto expected = std::max (width * values[i] + base, 1.0f) * perMs;
            if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (times[i])) << "value " << values[i];
            else
                ASSERT_EQ (times[i], expected) << "value " << values[i] << ", width " << width << ", base " << base;
        }
    }
}
