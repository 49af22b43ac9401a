#include "BoundModModel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using qotest::BoundModModel;

TEST (ModRackOrder, TokensBecomeModIdsInRackOrder)
{
    struct Case
    {
        const char* text;
        std::vector<int> stored;   // as the editor receives it
        std::vector<int> engine;   // what the modulation rack may build from
    };

    const Case cases[] = {
        { "MOD:10 251 101 11", { 0, 24, 9 }, { 0, 24, 9 } },  // 11 repeats ModId 0 and is skipped
        { "", {}, {} },
        { "MOD:", {}, {} },
        { "MOD", {}, {} },
        { "MOD:10 10", { 0 }, { 0 } },
        { "mod#10 561", { 0, 55 }, { 0, 55 } },               // the first four characters are dropped unread
        { "MOD:10\n20\t30\r41", { 0, 1, 2, 3 }, { 0, 1, 2, 3 } },
        { "MOD:10  20", { 0, -1, 1 }, { 0, 1 } },             // two separators leave an empty token
        { "MOD:10 ", { 0, -1 }, { 0 } },
        { "MOD:5 570 561 abc", { -1, 56, 55 }, { 55 } },      // "abc" reads 0 like "5": a repeat of -1
        { "MOD:-15 10 99999", { -2, 0, 9998 }, { 0 } },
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

        ASSERT_TRUE (bound.model->takeRackOrderChange()) << c.text;
        const auto& engine = bound.model->getEngineRackOrder();
        EXPECT_EQ (std::vector<int> (engine.begin(), engine.end()), c.engine) << c.text;
    }
}

TEST (ModRackOrder, EngineTakesEachNewOrderOnceWithoutAllocating)
{
    BoundModModel bound;
    EXPECT_FALSE (bound.model->takeRackOrderChange());
    EXPECT_TRUE (bound.model->getEngineRackOrder().empty());

    bound.setRoot ("M_Z0_b0", "MOD:10 20");
    bound.setRoot ("M_Z0_b0", "MOD:301 11 561");

    {
        qotest::AllocationCounter counter;
        ASSERT_TRUE (bound.model->takeRackOrderChange());
        EXPECT_FALSE (bound.model->takeRackOrderChange());
        const auto& order = bound.model->getEngineRackOrder();
        ASSERT_EQ (order.size(), 3);
        EXPECT_EQ (order[0], 29);
        EXPECT_EQ (order[1], 0);
        EXPECT_EQ (order[2], 55);
        EXPECT_EQ (counter.getCount(), 0u);
    }

    EXPECT_FALSE (bound.model->rackChanged.load());
    EXPECT_TRUE (bound.model->rackChangedForGui.load()) << "the editor's flag is lowered by its own reader";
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
