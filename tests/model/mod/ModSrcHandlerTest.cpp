/*
 * Pins the lookup tables of ModSrcHandler, which turn a channel number into a short id and a name,
 * and a track description into a track. The index is the channel number, in the same order as the
 * model's bipolar table, so an inserted or moved entry would label the wrong source. Both tests
 * reach the one shared instance through a SharedResourcePointer.
 */
#include "model/mod/ModSrcHandler.h"

#include <gtest/gtest.h>

TEST (ModSrcHandler, NamesEveryChannelInModIdOrder)
{
    const juce::SharedResourcePointer<ModSrcHandler> names;

    // Ids repeat between types, so only the position tells them apart. Eight blanks fill the table
    // from 56 channels up to 64.
    const char* const expectedIds[] = {
        "1", "2", "3", "4", "5", "6", "7", "8",          // LFO
        "1", "2", "3", "4",                              // random
        "1", "2", "3", "4",                              // envelope follower
        "X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4",  // XY pads
        "1", "2", "3", "4",                              // step sequencer
        "1", "2", "3", "4",                              // shaper
        "X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4",  // 2D LFOs
        "1", "2", "3", "4", "5", "6", "7", "8",          // macros
        "1", "2", "3", "4",                              // gate sequencer
        "1", "2", "3", "4",                              // math
        "", "", "", "", "", "", "", "",
    };
    // Names count per channel where the ids count per unit and axis: channel 18 is XY3 here and X2
    // above.
    const char* const expectedNames[] = {
        "LFO1", "LFO2", "LFO3", "LFO4", "LFO5", "LFO6", "LFO7", "LFO8",
        "RND1", "RND2", "RND3", "RND4",
        "ENV1", "ENV2", "ENV3", "ENV4",
        "XY1", "XY2", "XY3", "XY4", "XY5", "XY6", "XY7", "XY8",
        "STPSQ1", "STPSQ2", "STPSQ3", "STPSQ4",
        "SHAPER1", "SHAPER2", "SHAPER3", "SHAPER4",
        "TDLFO1", "TDLFO2", "TDLFO3", "TDLFO4", "TDLFO5", "TDLFO6", "TDLFO7", "TDLFO8",
        "MACRO1", "MACRO2", "MACRO3", "MACRO4", "MACRO5", "MACRO6", "MACRO7", "MACRO8",
        "GATESEQ1", "GATESEQ2", "GATESEQ3", "GATESEQ4",
        "MATH1", "MATH2", "MATH3", "MATH4",
    };

    static_assert (std::size (expectedIds) == 64);
    for (size_t channel = 0; channel < std::size (expectedIds); ++channel)
        EXPECT_EQ (names->srcIds[channel], juce::String (expectedIds[channel])) << "channel " << channel;

    // Asserted because the loop runs over the handler's list and uses the same index on
    // expectedNames.
    ASSERT_EQ (names->srcNames.size(), (int) std::size (expectedNames));
    for (int channel = 0; channel < names->srcNames.size(); ++channel)
        EXPECT_EQ (names->srcNames[channel], juce::String (expectedNames[channel])) << "channel " << channel;
}

TEST (ModSrcHandler, TrackNamesSelectTracksOneToSixteen)
{
    const juce::SharedResourcePointer<ModSrcHandler> names;
    ASSERT_EQ (names->trackNames.size(), 16);

    // A drop target selects track index + 1 for a known description and refuses any other.
    EXPECT_EQ (names->trackNames.indexOf ("tsq1") + 1, 1);
    EXPECT_EQ (names->trackNames.indexOf ("tsq16") + 1, 16);
    // indexOf returns -1 for an unknown text, so the + 1 of a drop target makes it 0, which is no
    // track.
    EXPECT_EQ (names->trackNames.indexOf ("tsq17"), -1);
    EXPECT_EQ (names->trackNames.indexOf ("tsq0"), -1);
}
