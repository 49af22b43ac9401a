/*
 * Pins the text form of the rack order in both directions, a head up to the colon and then one
 * token per unit worth (id + 1) * 10 plus its flag, and which ids name a unit.
 */
#include "model/mod/ModRackOrder.h"

#include <gtest/gtest.h>

TEST (ModRackOrder, ReadsTokensByTheSharedRules)
{
    using E = std::vector<ModRackEntry>;
    struct Case { const char* text; E expected; };
    // 181 gives 181 / 10 - 1 = 17 with the flag set. An empty token counts as 0 and gives id -1;
    // -15 / 10 truncates to -1 and gives -2.
    const Case cases[] {
        { "", {} },
        { "MOD:10 181 560", { { 0, false }, { 17, true }, { 55, false } } },
        { "MOD:10 10 20", { { 0, false }, { 1, false } } },
        { "XYZ:11", { { 0, true } } },
        { "MOD:210", { { 20, false } } },
        { "MOD:10  20", { { 0, false }, { -1, false }, { 1, false } } },
        { "MOD:10\t20\r\n30", { { 0, false }, { 1, false }, { -1, false }, { 2, false } } },
        { "MOD:-15 17x", { { -2, false }, { 0, true } } },
        { "MOD", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parseModRackOrder (c.text), c.expected) << c.text;
}

TEST (ModRackOrder, WritesOneTokenPerUnitAndNothingForAnEmptyRack)
{
    EXPECT_EQ (formatModRackOrder ({}), "");
    EXPECT_EQ (formatModRackOrder ({ { 0, false }, { 17, true }, { 55, false } }), "MOD:10 181 560");
    EXPECT_EQ (formatModRackOrder (parseModRackOrder ("MOD:11")), "MOD:11");
}

TEST (ModRackOrder, NamesTheFortyTwoUnitsThatExist)
{
    int count = 0;
    for (int id = -2; id < 60; ++id)
        count += isModUnitId (id) ? 1 : 0;
    // 0 to 19 are 20 ids, 24 to 35 are 12, then 40, 41 and 48 to 55 bring the sum to 42.
    EXPECT_EQ (count, 42);
    for (int id : { 20, 23, 36, 39, 42, 47, 56, -1 })
        EXPECT_FALSE (isModUnitId (id)) << id;
    for (int id : { 0, 19, 24, 35, 40, 41, 48, 55 })
        EXPECT_TRUE (isModUnitId (id)) << id;
}
