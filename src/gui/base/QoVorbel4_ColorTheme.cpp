/*
 * Fills the fixed palette once in the constructor and turns modulation source numbers into palette
 * colours. The lookup relies on the palette indices from the header and on the order of its own
 * block table.
 */
#include "gui/base/QoVorbel4_ColorTheme.h"

namespace
{
std::array<juce::Colour, QoVorbel4_ColorTheme::numColours> makeColours()
{
    constexpr juce::uint32 argb[] = {
        0xff303132, 0xff191b1c, 0xff7f8080, 0xffd0d0d0, 0xff3e3e3e, 0xff4e4e4e, 0xff414141, 0xff1f1f1f,
        0xffc3c3c3, 0xffa0a0a0, 0xff414141, 0xffc0c0c0, 0xff121212, 0xff393939, 0xff292929, 0xffd0d0d0,
        0xffd0d0d0, 0xff4e4e4e, 0xff4e4e4e, 0xffa0a0a0, 0xffc0c0c0, 0xffbdbdbd, 0xff3c3c3c, 0xff434343,
        0xff2d2f30, 0xff00a960, 0xff9fc24d, 0xfff8c100, 0xffc82c55, 0xfff8a39d, 0xff915da3, 0xff7ecef4,
        0xfffa8128, 0xff2cb4ad, 0xffeae1cf, 0xffa0a0a0, 0xff353535, 0xff4e4e4e, 0xff005bec,
    };
    // The size of argb is deduced from its entries, so adding or dropping a colour without
    // adjusting numColours stops the build.
    static_assert (std::size (argb) == QoVorbel4_ColorTheme::numColours);

    std::array<juce::Colour, QoVorbel4_ColorTheme::numColours> colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = juce::Colour (argb[i]);
    return colours;
}
} // namespace

QoVorbel4_ColorTheme::QoVorbel4_ColorTheme()
    : colour (makeColours()),
      number { 0.033, 0.041, 0.048, 0.048 }
{
}

juce::Colour QoVorbel4_ColorTheme::sourceTypeColour (int source) const noexcept
{
    // Source numbers by block: the first source number of each modulator type and its colour.
    struct Block { int first; int colourIndex; };
    static constexpr Block blocks[] = {
        { 1, lfoColour }, { 9, rndColour }, { 13, envfColour }, { 17, xyColour }, { 25, stepSeqColour },
        { 29, shaperColour }, { 33, twodLfoColour }, { 41, macroColour }, { 49, gateSeqColour }, { 53, mathColour },
    };

    // The upper bound also closes the last block, which would otherwise take every number from 53
    // up.
    if (source < 1 || source > 56)
        return juce::Colour (0x00000000);

    int index = blocks[0].colourIndex;
    // The last block that starts at or below source wins, so the table must stay in ascending
    // order: source 30 passes the starts 1 to 29 and ends with shaperColour.
    for (const auto& block : blocks)
        if (source >= block.first)
            index = block.colourIndex;
    return colour[(size_t) index];
}
