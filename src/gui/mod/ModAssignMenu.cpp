#include "gui/mod/ModAssignMenu.h"

#include "model/mod/ModRackOrder.h"

#include <algorithm>

namespace ModAssignMenu
{
namespace
{
/** A block of units whose outputs follow one rule: item k of unit i (0-based in the block) has
    the text stem + number and the id firstChannel + outputs × i + k + 2. */
struct SourceBlock
{
    int firstModId, lastModId;
    std::vector<const char*> stems; ///< one per output
    int firstChannel;
};

const std::vector<SourceBlock>& sourceBlocks()
{
    static const std::vector<SourceBlock> blocks {
        { 0, 7, { "LFO" }, 0 },          { 8, 11, { "RND" }, 8 },          { 12, 15, { "ENVF" }, 12 },
        { 16, 19, { "XY PAD X", "XY PAD Y" }, 16 },                         { 24, 27, { "STEP SEQ" }, 24 },
        { 28, 31, { "SHAPER" }, 28 },    { 32, 35, { "2DLFO X", "2DLFO Y" }, 32 },
        { 40, 41, { "MACRO", "MACRO", "MACRO", "MACRO" }, 40 },
        { 48, 51, { "GATE SEQ" }, 48 },  { 52, 55, { "MATH" }, 52 },
    };
    return blocks;
}

void addItemsOf (int modId, std::vector<Item>& items)
{
    for (const auto& block : sourceBlocks())
    {
        if (modId < block.firstModId || modId > block.lastModId)
            continue;

        const auto outputs = (int) block.stems.size();
        const auto i = modId - block.firstModId;
        for (int k = 0; k < outputs; ++k)
        {
            const auto channel = block.firstChannel + outputs * i + k;
            // Pads and 2D LFOs number their X and Y by unit; the macros count through both units.
            const auto number = outputs == 4 ? outputs * i + k + 1 : i + 1;
            items.push_back ({ juce::String (block.stems[(size_t) k]) + juce::String (number), channel + 2 });
        }
        return;
    }
}
} // namespace

std::vector<Item> itemsFor (const juce::String& rackText)
{
    std::vector<Item> items;
    if (rackText.isEmpty())
        return items;

    std::vector<int> modIds;
    for (const auto& entry : parseModRackOrder (rackText))
        if (isModUnitId (entry.modId))
            modIds.push_back (entry.modId);
    std::sort (modIds.begin(), modIds.end());

    items.push_back ({ "Clear", 1 });
    for (auto modId : modIds)
        addItemsOf (modId, items);
    return items;
}

juce::PopupMenu build (const std::vector<Item>& items)
{
    juce::PopupMenu menu;
    for (const auto& item : items)
        menu.addItem (item.id, item.text);
    return menu;
}
} // namespace ModAssignMenu
