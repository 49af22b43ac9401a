#include "FxModelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace fxtest
{
TEST (FxRackOrder, TokensGiveUnitTypesFirstOccurrenceFirst)
{
    const std::pair<const char*, std::vector<int>> cases[] {
        { "FX:10 330 211 20", { 0, 32, 20, 1 } }, // filter, modulated reverb, lo-fi (minimised), simple delay
        { "FX:10 20 21", { 0, 1 } },              // 21 repeats type 1
        { "FX:", {} },
        { "", {} },
        { "FX", {} },
        { "XY:10", { 0 } },                       // the first three characters are dropped unread
        { "FX:10  20", { 0, 1 } },                // runs of separators give no token
        { "FX:10 20 ", { 0, 1 } },                // nor does a trailing one
        { "FX:\t10\r\n20 \t 30", { 0, 1, 2 } },    // tab, CR and LF separate like spaces
        { "FX:5 -5 10", { -1, 0 } },              // -9..9 all give type -1, listed once
        { "FX:10abc 21x", { 0, 1 } },             // trailing junk is ignored by the atoi rule
        { "FX:-25 440 430", { -3, 43, 42 } },     // no range test: entries that name no type are kept
        { "FX:99999999999", { 214748363 } },      // saturates instead of overflowing
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (asVector (parseFxRackOrder (text)), expected) << '"' << text << '"';
}

TEST (FxRackOrder, TheMinimisedDigitIsKeptWithTheFirstTokenOfAType)
{
    const std::pair<const char*, std::vector<FxRackEntry>> cases[] {
        { "AB:10 161", { { 0, false }, { 15, true } } },
        { "FX:160 10 161", { { 15, false }, { 0, false } } }, // the repeat's digit is dropped with it
        { "FX:169 -21", { { 15, true }, { -3, false } } },      // a negative n is never minimised
        { "FX:5 7", { { -1, true } } },
    };

    for (const auto& [text, expected] : cases)
    {
        const auto entries = readFxRackEntries (text);
        EXPECT_EQ (std::vector<FxRackEntry> (entries.begin(), entries.end()), expected) << '"' << text << '"';
    }
}

TEST (FxRackOrder, WritingGivesOneTokenPerEntryAndTheFilterAloneForNone)
{
    EXPECT_EQ (writeFxRackText ({}), "FX:10");
    EXPECT_EQ (writeFxRackText ({ { 15, false }, { 0, false } }), "FX:160 10");
    EXPECT_EQ (writeFxRackText ({ { 0, true }, { 42, false }, { 9, true } }), "FX:11 430 101");

    const std::vector<FxRackEntry> entries { { 3, true }, { 0, false }, { 41, false } };
    const auto back = readFxRackEntries (writeFxRackText (entries));
    EXPECT_EQ (std::vector<FxRackEntry> (back.begin(), back.end()), entries);
}

TEST (FxRackOrder, OnlyTypesZeroToFortyTwoAreUnits)
{
    const std::pair<int, bool> cases[] { { -1, false }, { 0, true }, { 1, true }, { 42, true }, { 43, false }, { 214748363, false } };
    for (const auto& [fxId, valid] : cases)
        EXPECT_EQ (isValidFxId (fxId), valid) << fxId;
}

TEST (FxRackOrder, ATextWithMoreEntriesThanTheCapacityKeepsTheFirstOnes)
{
    juce::String text ("FX:");
    for (int i = 1; i <= 200; ++i)
        text << (i * 10) << ' ';

    const auto order = parseFxRackOrder (text);
    ASSERT_EQ (order.size(), FxRackOrder::capacity());
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ (order[i], i);
}
} // namespace fxtest
