/*
 * Builds the editor's texts for modulation sources and sequencer tracks from the channel table,
 * once, in the constructor's initialiser list. Ids are written by channel index and names are
 * appended in table order.
 */
#include "model/mod/ModSrcHandler.h"

#include "model/mod/ModChannelTable.h"

namespace
{
namespace channels = qo::modchannels;
static_assert (ModSrcHandler::numSrcIds >= channels::numChannels);

std::array<juce::String, ModSrcHandler::numSrcIds> makeSrcIds()
{
    std::array<juce::String, ModSrcHandler::numSrcIds> ids;
    for (const auto& block : channels::table)
    {
        for (int k = 0; k < block.channelCount; ++k)
        {
            auto& id = ids[(size_t) (block.firstChannel + k)];
            // Two channels share a unit, so k = 3 in such a block becomes "Y2".
            if (block.xyOutputs)
                id = juce::String (k % 2 == 0 ? "X" : "Y") + juce::String (k / 2 + 1);
            else
                id = juce::String (k + 1);
        }
    }
    return ids;
}

// Appending puts each name at its channel's index only because the table's blocks follow one
// another without gaps, which blocksTileTheChannels asserts.
juce::Array<juce::String> makeSrcNames()
{
    juce::Array<juce::String> names;
    for (const auto& block : channels::table)
        for (int k = 0; k < block.channelCount; ++k)
            names.add (block.sourceName + juce::String (k + 1));
    return names;
}

juce::Array<juce::String> makeTrackNames()
{
    juce::Array<juce::String> names;
    for (int track = 1; track <= ModSrcHandler::numTracks; ++track)
        names.add ("tsq" + juce::String (track));
    return names;
}
} // namespace

ModSrcHandler::ModSrcHandler()
    : srcIds (makeSrcIds()),
      trackNames (makeTrackNames()),
      srcNames (makeSrcNames())
{
}
