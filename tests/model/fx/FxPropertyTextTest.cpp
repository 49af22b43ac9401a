/*
 * Tables of inputs pin how toInt reads text as an int and toNumber reads a juce::var as a float,
 * both giving 0 when no number leads.
 */
#include "model/fx/FxPropertyText.h"

#include <gtest/gtest.h>

#include <limits>

namespace fxtest
{
TEST (FxPropertyText, TextToIntFollowsAtoiAndSaturates)
{
    constexpr auto maxInt = std::numeric_limits<int>::max();
    constexpr auto minInt = std::numeric_limits<int>::min();

    // Reading stops at the first character that cannot continue the integer, so "-0.5" gives 0, as
    // does a space after the sign.
    const std::pair<const char*, int> cases[] {
        { "42", 42 },          { "  -17x", -17 },     { "+5", 5 },         { "\t\n 8", 8 },
        { "3.9", 3 },          { "-0.5", 0 },         { "abc", 0 },        { "", 0 },
        { "- 5", 0 },          { "2147483647", maxInt }, { "-2147483648", minInt },
        { "2147483648", maxInt }, { "99999999999", maxInt }, { "-99999999999", minInt },
    };

    // The quotes keep empty and blank-padded inputs visible in a failure message.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (FxPropertyText::toInt (text), expected) << '"' << text << '"';
}

TEST (FxPropertyText, ValuesReadAsLeadingNumbersWithinTheIntRange)
{
    // The limit 2147483520 is 2^31 - 128, the largest float below 2^31; 2147483647 would round up
    // to 2^31, which no int holds.
    const std::pair<juce::var, float> cases[] {
        { 0.25, 0.25f },         { 3, 3.0f },             { true, 1.0f },           { juce::var(), 0.0f },
        { "1e3", 1000.0f },      { " 0.5 dB", 0.5f },     { "abc", 0.0f },          { "-7", -7.0f },
        // Not numbers: nan and infinities read as 0.
        { "nan", 0.0f },         { "inf", 0.0f },         { "-inf", 0.0f },
        // Beyond the int range: limited, so that an int field or a modulation source converts safely.
        { "1e300", 2147483520.0f }, { -1.0e12, -2147483520.0f },
    };

    for (const auto& [value, expected] : cases)
        EXPECT_FLOAT_EQ (FxPropertyText::toNumber (value), expected) << value.toString();
}
} // namespace fxtest
