#include "gui/base/ParamHeadHandler.h"

namespace
{
// Each block: its type letter and how many consecutive IDs it numbers from digit 0.
struct HeadBlock { char letter; int count; };

template <size_t N>
std::array<juce::String, N> makeHeads (const char* prefix, std::initializer_list<HeadBlock> blocks)
{
    std::array<juce::String, N> heads;
    size_t index = 0;
    for (const auto& block : blocks)
        for (int digit = 0; digit < block.count; ++digit)
            heads[index++] = juce::String (prefix) + juce::String::charToString (block.letter) + juce::String (digit) + "_";
    return heads;
}

std::array<juce::String, ParamHeadHandler::numFxHeads> makeFxHeads()
{
    // Entry 0 is the main filter; the ring modulator came after the E block was numbered.
    auto heads = makeHeads<ParamHeadHandler::numFxHeads> ("F_", { { 'A', 1 }, { 'B', 6 }, { 'C', 8 }, { 'D', 5 }, { 'E', 5 },
                                                                  { 'F', 2 }, { 'G', 4 }, { 'H', 3 }, { 'I', 4 }, { 'J', 4 } });
    heads[0] = "A0_";
    heads[42] = "F_E5_";
    return heads;
}
} // namespace

ParamHeadHandler::ParamHeadHandler()
    : modPrmHeads (makeHeads<numModHeads> ("M_", { { 'A', 8 }, { 'B', 4 }, { 'C', 4 }, { 'D', 8 }, { 'E', 4 },
                                                   { 'F', 4 }, { 'G', 8 }, { 'H', 8 }, { 'I', 4 }, { 'J', 4 } })),
      fxPrmHeads (makeFxHeads())
{
}

int ParamHeadHandler::getIndexFromModPrmHead (const juce::String& head) const
{
    for (int i = 0; i < numModHeads; ++i)
        if (modPrmHeads[(size_t) i] == head)
            return i;
    return -1;
}
