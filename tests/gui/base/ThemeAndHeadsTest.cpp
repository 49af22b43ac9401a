/*
 * Guards two lookup tables that the GUI shares: the colour theme and the parameter name heads. The
 * theme tests check sample colours, the mapping from a source number to a colour, and the lifetime
 * of the one instance behind all holders. The last test checks a search from head to index and a
 * table from effect id to head. Both are compared with literal values, so reordering a table entry
 * covered here fails.
 */
#include "gui/base/ParamHeadHandler.h"
#include "gui/base/QoGuiBase.h"

#include <gtest/gtest.h>

namespace
{
// Opens up the theme that QoGuiBase holds: get() gives its address for checking identity, values()
// its contents.
struct ThemeHolder : QoGuiBase
{
    const QoVorbel4_ColorTheme* get() const { return &theme.get(); }
    const QoVorbel4_ColorTheme& values() const { return *theme; }
};
} // namespace

TEST (QoVorbel4_ColorTheme, HoldsTheFixedPaletteAndNumbers)
{
    const QoVorbel4_ColorTheme theme;

    struct Row { int index; juce::uint32 argb; };
    for (const auto& row : { Row { 0, 0xff303132 }, Row { 1, 0xff191b1c }, Row { 5, 0xff4e4e4e }, Row { 13, 0xff393939 },
                             Row { 24, 0xff2d2f30 }, Row { 25, 0xff00a960 }, Row { 29, 0xfff8a39d }, Row { 34, 0xffeae1cf },
                             Row { 37, 0xff4e4e4e }, Row { 38, 0xff005bec } })
        EXPECT_EQ (theme.colour[(size_t) row.index], juce::Colour (row.argb)) << row.index;

    EXPECT_EQ (theme.number, (std::array<double, 4> { 0.033, 0.041, 0.048, 0.048 }));
}

TEST (QoVorbel4_ColorTheme, SourceNumbersTakeTheirModulatorTypesColour)
{
    const QoVorbel4_ColorTheme theme;

    struct Row { int first, last, colourIndex; };
    // The ranges include both ends and cover 1 to 56 without a gap. The colour index does not rise
    // with them: sources 33 to 40 use 26, between ranges that use 31 and 32.
    for (const auto& row : { Row { 1, 8, 25 }, Row { 9, 12, 27 }, Row { 13, 16, 28 }, Row { 17, 24, 29 }, Row { 25, 28, 30 },
                             Row { 29, 32, 31 }, Row { 33, 40, 26 }, Row { 41, 48, 32 }, Row { 49, 52, 33 }, Row { 53, 56, 34 } })
        for (int s = row.first; s <= row.last; ++s)
            EXPECT_EQ (theme.sourceTypeColour (s), theme.colour[(size_t) row.colourIndex]) << s;

    // Numbers just outside either end, and further out, give transparent black instead of reading
    // past the palette.
    for (int s : { 0, 57, 63, -1 })
        EXPECT_EQ (theme.sourceTypeColour (s), juce::Colour (0x00000000)) << s;
}

TEST (QoVorbel4_ColorTheme, OneInstanceServesAllHoldersAndIsRebuiltAlikeAfterTheLastGoes)
{
    auto first = std::make_unique<ThemeHolder>();
    auto second = std::make_unique<ThemeHolder>();
    EXPECT_EQ (first->get(), second->get());

    const auto before = first->values().colour;
    first.reset();
    EXPECT_EQ (second->values().colour, before); // the other holder's colours stay intact
    // With the last holder gone the shared theme is destroyed, so the next holder gets a newly
    // built one, which must match the saved colours.
    second.reset();

    ThemeHolder fresh;
    EXPECT_EQ (fresh.values().colour, before);
    EXPECT_EQ (fresh.values().number, QoVorbel4_ColorTheme().number);
}

TEST (ParamHeadHandler, ModulatorHeadsSearchExactlyAndFxHeadsFollowTheirBlocks)
{
    const juce::SharedResourcePointer<ParamHeadHandler> heads;

    struct Row { const char* head; int index; };
    // The letter blocks are not all eight long: D5 sits at 21, where equal blocks would put it at
    // 29. The match is exact, so wrong case, a missing underscore or a leading space gives -1.
    for (const auto& row : { Row { "M_A0_", 0 }, Row { "M_A7_", 7 }, Row { "M_B0_", 8 }, Row { "M_D5_", 21 },
                             Row { "M_G0_", 32 }, Row { "M_H7_", 47 }, Row { "M_J3_", 55 },
                             Row { "m_a0_", -1 }, Row { "M_A0", -1 }, Row { "A0_", -1 }, Row { "F_B0_", -1 },
                             Row { "", -1 }, Row { " M_A0_", -1 } })
        EXPECT_EQ (heads->getIndexFromModPrmHead (row.head), row.index) << row.head;

    struct FxRow { int id; const char* head; };
    // F_E5_ stands apart from its block: F_E0_ to F_E4_ take ids 20 to 24 and F_F0_ follows at 25,
    // so the sixth E head comes after F_J3_, at 42. The two ids after it have empty heads.
    for (const auto& row : { FxRow { 0, "A0_" }, FxRow { 1, "F_B0_" }, FxRow { 6, "F_B5_" }, FxRow { 7, "F_C0_" },
                             FxRow { 15, "F_D0_" }, FxRow { 20, "F_E0_" }, FxRow { 24, "F_E4_" }, FxRow { 25, "F_F0_" },
                             FxRow { 27, "F_G0_" }, FxRow { 31, "F_H0_" }, FxRow { 34, "F_I0_" }, FxRow { 41, "F_J3_" },
                             FxRow { 42, "F_E5_" }, FxRow { 43, "" }, FxRow { 44, "" } })
        EXPECT_EQ (heads->fxPrmHeads[(size_t) row.id], row.head) << row.id;
}
