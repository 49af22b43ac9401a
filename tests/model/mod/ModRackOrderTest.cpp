#include "BoundModModel.h"

#include <gtest/gtest.h>

using qotest::BoundModModel;

TEST (ModRackOrder, TokensBecomeModIdsInRackOrder)
{
    struct Case
    {
        const char* text;
        std::vector<int> stored;   // as stored; the rack skips entries outside 0..55
    };

    const Case cases[] = {
        { "MOD:10 251 101 11", { 0, 24, 9 } },  // 11 repeats ModId 0 and is skipped
        { "", {} },
        { "MOD:", {} },
        { "MOD", {} },
        { "MOD:10 10", { 0 } },
        { "mod#10 561", { 0, 55 } },            // the first four characters are dropped unread
        { "MOD:10\n20\t30\r41", { 0, 1, 2, 3 } },
        { "MOD:10  20", { 0, -1, 1 } },         // two separators leave an empty token
        { "MOD:10 ", { 0, -1 } },
        { "MOD:5 570 561 abc", { -1, 56, 55 } }, // "abc" reads 0 like "5": a repeat of -1
        { "MOD:-15 10 99999", { -2, 0, 9998 } },
    };

    for (const auto& c : cases)
    {
        BoundModModel bound;
        bound.lowerFlags();
        bound.setRoot ("M_Z0_b0", c.text);

        EXPECT_EQ (bound.model->getRackOrder(), c.stored) << c.text;
        EXPECT_EQ (bound.model->getRackOrderText(), juce::String (c.text));
        EXPECT_TRUE (bound.model->rackChanged.load()) << c.text;
        EXPECT_TRUE (bound.model->rackChangedForGui.load()) << c.text;
    }
}

TEST (ModRackOrder, IsReadFromTheLiveTreeWhateverTreeReportsIt)
{
    // The text is always taken from the bound modulation tree, so the replay of a loaded tree
    // sees what the processor copied into the live tree.
    BoundModModel bound;
    bound.root.setProperty ("M_Z0_b0", "MOD:20 30", nullptr);

    juce::ValueTree loaded ("modmain");
    loaded.setProperty ("M_Z0_b0", "MOD:10", nullptr);
    bound.model->loadStatesFromVt (loaded);
    EXPECT_EQ (bound.model->getRackOrder(), (std::vector<int> { 1, 2 }));

    ModDataHandler unbound;
    unbound.valueTreePropertyChanged (loaded, "M_Z0_b0");
    EXPECT_TRUE (unbound.getRackOrder().empty()) << "an unbound model has no rack text";
    EXPECT_TRUE (unbound.rackChanged.load());
}
