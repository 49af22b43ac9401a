#include "SideBySide.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sidebysidetest
{
/** Turns that return the next cost of a fixed list and write who ran into a shared log. */
struct ScriptedTurns
{
    ScriptedTurns (std::vector<double> oursCosts, std::vector<double> peerCosts)
        : ours (std::move (oursCosts)), peer (std::move (peerCosts)) {}

    std::vector<double> ours, peer;
    std::string log;
    size_t nextOurs = 0, nextPeer = 0;

    double oursTurn() { log += 'O'; return ours[nextOurs++ % ours.size()]; }
    double peerTurn() { log += 'P'; return peer[nextPeer++ % peer.size()]; }

    sidebyside::Result run (int rounds)
    {
        return sidebyside::run (rounds, [this] { return oursTurn(); }, [this] { return peerTurn(); });
    }
};

TEST (SideBySide, OursAndThePeerTakeTurnsOursFirst)
{
    ScriptedTurns turns { { 10.0 }, { 5.0 } };
    const auto result = turns.run (5);
    EXPECT_EQ (turns.log, "OPOPOPOPOP");
    EXPECT_EQ (result.rounds, 5);
}

struct RoundsCase
{
    const char* what;
    std::vector<double> ours, peer;
    int rounds;
    double oursNs, peerNs, ratio, lowest, highest;
};

TEST (SideBySide, MedianOfTheRoundsRatiosAndTheirSpread)
{
    const RoundsCase cases[] = {
        // A round slowed on both sides alike (the fourth) leaves its ratio as it was.
        { "load on both sides", { 10, 10, 10, 40, 10 }, { 5, 5, 5, 20, 5 }, 5, 10, 5, 2, 2, 2 },
        // One side alone hit (the peer in the second round, ours in the fourth): the median ratio
        // stays, the spread shows both.
        { "load on one side", { 10, 10, 10, 30, 10 }, { 5, 20, 5, 5, 5 }, 5, 10, 5, 2, 0.5, 6 },
        { "even count", { 10, 12, 14, 16 }, { 10, 10, 10, 10 }, 4, 13, 10, 1.3, 1.0, 1.6 },
        // A turn that measured nothing leaves its round out.
        { "a round without a cost", { 10, 0, 10 }, { 5, 5, 4 }, 2, 10, 4.5, 2.25, 2, 2.5 },
        { "no round at all", { 0 }, { 5 }, 0, 0, 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        ScriptedTurns turns { c.ours, c.peer };
        const auto result = turns.run ((int) c.ours.size());
        EXPECT_EQ (result.rounds, c.rounds) << c.what;
        EXPECT_DOUBLE_EQ (result.oursNs, c.oursNs) << c.what;
        EXPECT_DOUBLE_EQ (result.peerNs, c.peerNs) << c.what;
        EXPECT_DOUBLE_EQ (result.ratio, c.ratio) << c.what;
        EXPECT_DOUBLE_EQ (result.lowest, c.lowest) << c.what;
        EXPECT_DOUBLE_EQ (result.highest, c.highest) << c.what;
    }
}

TEST (SideBySide, MedianOfOneSubjectsTurnsWithoutTheEmptyOnes)
{
    std::vector<double> costs { 7, 50, 8, 6, 0, 9, 7 };
    size_t next = 0;
    EXPECT_DOUBLE_EQ (sidebyside::medianOf ((int) costs.size(), [&] { return costs[next++]; }), 7.5);
    EXPECT_DOUBLE_EQ (sidebyside::median ({}), 0.0);
}
} // namespace sidebysidetest
