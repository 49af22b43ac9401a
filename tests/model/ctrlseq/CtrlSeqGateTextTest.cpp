#include "model/ctrlseq/CtrlSeqGateText.h"

#include <gtest/gtest.h>

#include <climits>

TEST (CtrlSeqGateText, ParsesStoredBlocksAndRejectsMalformedOnes)
{
    struct Case
    {
        const char* text;
        bool accepted;
        int track, start, end;
    };

    const Case cases[] = {
        { "4_8_2", true, 4, 8, 10 },
        { "0_0_16", true, 0, 0, 16 },
        { "15_31_1", true, 15, 31, 32 },
        { "3_5_-2", true, 3, 5, 5 },          // a negative length is an empty range at the start
        { "2_7_0", true, 2, 7, 7 },
        { " 1_+2_3x", true, 1, 2, 5 },        // atoi rules: blanks, a sign, digits up to junk
        { "1_abc_3", true, 1, 0, 3 },         // no digits reads as 0
        { "\"1_2\"_3_4", true, 0, 3, 7 },     // quotes group: three tokens, the quoted one reads as 0
        { "4_8", false, 0, 0, 0 },
        { "4_8_2_1", false, 0, 0, 0 },
        { "20_0_1", false, 0, 0, 0 },
        { "16_0_1", false, 0, 0, 0 },
        { "-1_0_1", false, 0, 0, 0 },
        { "", false, 0, 0, 0 },
        { "4__2", true, 4, 0, 2 },            // an empty token is still a token and reads as 0
        { "1_2147483000_99999999999", true, 1, 2147483000, INT_MAX }, // no overflow past the int range
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto block = CtrlSeqGateText::parse (c.text);
        ASSERT_EQ (block.has_value(), c.accepted);
        if (! c.accepted)
            continue;
        EXPECT_EQ (block->track, c.track);
        EXPECT_EQ (block->steps.getStart(), c.start);
        EXPECT_EQ (block->steps.getEnd(), c.end);
    }
}
