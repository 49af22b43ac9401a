/*
 * Checks a rack that passes an ordered chain of units from a control thread to an audio thread. A
 * new order is built and published by setOrder, adopted by beginBlock and only then seen through
 * chain; units dropped from it stay alive as retired until the audio side has moved on and
 * collectGarbage runs. The fixture counts constructions and living units to follow these steps.
 */
#include "engine/QoUnitRack.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace unitracktest
{
// Counts itself in and out of a counter owned by the fixture, so a test can tell when a unit is
// really destroyed.
struct TestUnit
{
    explicit TestUnit (int idToUse, int& liveCount) : id (idToUse), live (liveCount) { ++live; }
    ~TestUnit() { --live; }

    int id;
    int& live;
    double phase = 0.0;
};
} // namespace unitracktest

struct RackFixture : ::testing::Test
{
    // Both counters are declared before the rack because members are destroyed in reverse order:
    // the units still decrement live when the rack goes.
    int live = 0;
    int built = 0;
    // Ids 0..7; id 5 has no unit type.
    QoUnitRack<unitracktest::TestUnit, 8> rack { 8, [this] (int id) -> std::unique_ptr<unitracktest::TestUnit>
    {
        if (id == 5)
            return nullptr;
        ++built;
        return std::make_unique<unitracktest::TestUnit> (id, live);
    } };

    bool setOrder (std::initializer_list<int> ids) { return rack.setOrder (ids.begin(), (int) ids.size()); }

    // Shows the chain last adopted and does not call beginBlock itself. It allocates a vector, so
    // the allocation case walks the chain directly.
    std::vector<int> audioChain()
    {
        std::vector<int> ids;
        for (auto* unit : rack.chain())
            ids.push_back (unit->id);
        return ids;
    }
};

TEST_F (RackFixture, OrderTakesEffectAtTheNextBlock)
{
    EXPECT_TRUE (setOrder ({ 3, 1 }));
    EXPECT_TRUE (audioChain().empty()) << "nothing changes before the audio thread's next block";
    EXPECT_TRUE (rack.beginBlock());
    EXPECT_EQ (audioChain(), (std::vector<int> { 3, 1 }));
    EXPECT_FALSE (rack.beginBlock());
}

TEST_F (RackFixture, ReorderKeepsUnitsAndTheirState)
{
    setOrder ({ 0, 2 });
    rack.beginBlock();
    // Marks each unit by its id, 0.25 for id 0 and 0.75 for id 2, so the marks must swap places
    // with the units after the reorder.
    for (auto* unit : rack.chain())
        unit->phase = 0.25 * (unit->id + 1);

    setOrder ({ 2, 0 });
    rack.beginBlock();
    EXPECT_EQ (audioChain(), (std::vector<int> { 2, 0 }));
    EXPECT_EQ (built, 2) << "a reorder builds nothing";
    EXPECT_DOUBLE_EQ (rack.chain()[0]->phase, 0.75);
    EXPECT_DOUBLE_EQ (rack.chain()[1]->phase, 0.25);
    EXPECT_FALSE (setOrder ({ 2, 0 })) << "the same order publishes nothing";
}

TEST_F (RackFixture, InvalidRepeatedAndTypelessIdsAreSkipped)
{
    // Only 7 and 4 remain: -1, 99 and 8 are out of range, the second 7 is a repeat and 5 has no
    // unit.
    setOrder ({ 7, -1, 7, 5, 99, 4, 8 });
    rack.beginBlock();
    EXPECT_EQ (audioChain(), (std::vector<int> { 7, 4 }));
}

TEST_F (RackFixture, RemovedUnitsDieOnlyAfterTheAudioThreadLetGo)
{
    setOrder ({ 1, 2 });
    rack.beginBlock();
    auto* oldTwo = rack.chain()[1];

    setOrder ({ 1 });
    EXPECT_EQ (live, 2) << "the audio thread may still be running the unit";
    EXPECT_EQ (rack.getNumRetired(), 1);
    EXPECT_EQ (oldTwo->id, 2);

    // The order matters: beginBlock makes the audio side leave the old chain, and only then may
    // collectGarbage delete the unit. From here on oldTwo must not be used.
    rack.beginBlock();
    rack.collectGarbage();
    EXPECT_EQ (live, 1);
    EXPECT_EQ (rack.getNumRetired(), 0);

    // Adding the type again starts a fresh unit.
    setOrder ({ 1, 2 });
    rack.beginBlock();
    EXPECT_EQ (rack.chain()[1]->phase, 0.0);
    EXPECT_EQ (built, 3);
}

TEST_F (RackFixture, AudioSideNeverAllocates)
{
    setOrder ({ 0, 1, 2 });
    {
        // Opened after setOrder, which may allocate on the control side. The first beginBlock
        // adopts an order and the second finds none, so both paths are counted.
        qotest::AllocationCounter counter;
        rack.beginBlock();
        double sum = 0;
        for (auto* unit : rack.chain())
            sum += unit->phase;
        rack.beginBlock();
        EXPECT_EQ (counter.getCount(), 0u);
        EXPECT_EQ (sum, 0.0);
    }
}

TEST_F (RackFixture, ConcurrentRebuildsNeverHandTheAudioThreadADeadUnit)
{
    std::atomic<bool> done { false };
    std::atomic<int> bad { 0 };
    std::thread audio ([&]
    {
        while (! done.load())
        {
            rack.beginBlock();
            for (auto* unit : rack.chain())
            {
                unit->phase += 1.0;
                if (unit->id < 0 || unit->id > 7)
                    ++bad;
            }
        }
    });

    for (int i = 0; i < 3000; ++i)
    {
        // Neighbouring passes give different sets, some with a repeat or the typeless 5: i = 1
        // gives 1, 3, 2, and i = 4 gives 4, 4, 5, which leaves only unit 4.
        const int a = i % 8, b = (i * 3) % 8;
        const int order[] = { a, b, (a + 1) % 8 };
        rack.setOrder (order, 3);
    }
    done = true;
    // The thread has to end before the last collection and before the fixture goes, as it uses the
    // rack until it sees done.
    audio.join();
    rack.collectGarbage();
    EXPECT_EQ (bad.load(), 0);
}
