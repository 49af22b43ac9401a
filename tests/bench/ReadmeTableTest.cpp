/*
 * Checks the text that readmetable::format builds from benchmark results by searching the returned
 * table for exact substrings. The tests fill Pairing and Whole values by hand, so nothing is timed
 * here and the figures do not depend on the machine. Pairings turn into table rows and, where ours
 * is clearly dearer, into a line giving the reason; the Whole turns into shares of one core.
 */
#include "ReadmeTable.h"

#include <gtest/gtest.h>

namespace readmetabletest
{
readmetable::Pairing pairing (const char* ours, const char* peer, double ratio, double lowest, double highest)
{
    readmetable::Pairing p;
    p.ours = ours;
    p.peer = peer;
    p.result.rounds = 9;
    // Derived from the ratio so that a row's columns agree: with the peer fixed at 20 ns, a ratio
    // of 2.6 prints as 52.0 against 20.0.
    p.result.oursNs = 20.0 * ratio;
    p.result.peerNs = 20.0;
    p.result.ratio = ratio;
    p.result.lowest = lowest;
    p.result.highest = highest;
    return p;
}

TEST (ReadmeTable, RowsGiveTheMedianRatioAndTheSpreadOfTheRounds)
{
    const auto table = readmetable::format ({ pairing (readmetable::defaultStateSubject, "Calf Filter (LV2)", 2.6, 2.4, 2.9),
                                              pairing ("QoRingModEngine", "Ringmod (LV2)", 1.2, 0.9, 1.7) },
                                            {});
    EXPECT_TRUE (table.contains ("| QO-Vorbel4, default state | 52.0 | Calf Filter (LV2) | 20.0 | 2.60x | 2.40 - 2.90 |"));
    EXPECT_TRUE (table.contains ("| QoRingModEngine | 24.0 | Ringmod (LV2) | 20.0 | 1.20x | 0.90 - 1.70 |"));
}

TEST (ReadmeTable, WhyLinesFollowTheMedianNotTheHighestRound)
{
    const auto table = readmetable::format ({ pairing (readmetable::defaultStateSubject, "Calf Filter (LV2)", 2.6, 2.4, 2.9),
                                              pairing ("QoRingModEngine", "Ringmod (LV2)", 1.2, 0.9, 1.7),
                                              pairing ("QoMTapDlEngine", "Tape Delay (LV2)", 1.6, 1.4, 1.8),
                                              pairing ("QoGateEngine", "Gate (LV2)", 1.7, 1.6, 1.8) },
                                            {});
    EXPECT_TRUE (table.contains ("- QO-Vorbel4, default state costs 2.60x Calf Filter (LV2): it runs Filter_SvfEngine, which runs at twice"));
    EXPECT_TRUE (table.contains ("- QoMTapDlEngine costs 1.60x Tape Delay (LV2): four taps per channel"));
    EXPECT_TRUE (table.contains ("- QoGateEngine costs 1.70x Gate (LV2): not yet explained."));
    // Its highest round, 1.7, equals the gate's median, but only the median counts, and 1.2 is too
    // low for a line.
    EXPECT_FALSE (table.contains ("- QoRingModEngine"));
}

TEST (ReadmeTable, AnUnmeasuredRowShowsDashes)
{
    readmetable::Pairing unmeasured;
    unmeasured.ours = "QoPhaserEngine";
    unmeasured.peer = "Calf Phaser (LV2)";
    const auto table = readmetable::format ({ unmeasured }, {});
    EXPECT_TRUE (table.contains ("| QoPhaserEngine | - | Calf Phaser (LV2) | - | - | - |"));
    EXPECT_FALSE (table.contains ("- QoPhaserEngine costs"));
}

TEST (ReadmeTable, RackSharesOfOneCore)
{
    readmetable::Whole whole;
    whole.fullFxNs = 1000.0;   // 48 000 samples a second: 48 ms, 4.8 %
    whole.fullModNs = 150.0;
    // Deliberately not 1000 + 150, so a sum of the other two fields would fail: 1250 ns x 48 000 =
    // 60 ms, 6.0 %.
    whole.fullRacksNs = 1250.0;
    const auto table = readmetable::format ({}, whole);
    EXPECT_TRUE (table.contains ("every FX unit on) 1000.0 ns, 4.8 % of one core"));
    EXPECT_TRUE (table.contains ("every modulator on) 150.0 ns, 0.7 % of one core"));
    EXPECT_TRUE (table.contains ("both racks full 1250.0 ns, 6.0 % of one core"));
}
} // namespace readmetabletest
