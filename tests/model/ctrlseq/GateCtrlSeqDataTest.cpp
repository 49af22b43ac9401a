/*
 * Follows gate patterns, track probabilities and host parameters into the sequencer model and on
 * to the audio reader. Many tests build a value tree, bind a model to it, change a property or
 * call setParamVal(), and compare the model's lists, probabilities and flags. Gate edits and
 * pattern selections take effect later through timers, so those tests run the message loop before
 * looking for the result, while recallAllPatternData() delivers at once. Finished gate lists reach
 * the audio side through acquireGateLists(), after which getAcquiredPattern() shows them.
 */
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace
{
/** Runs the message loop until the condition holds or a generous limit passes. */
bool pumpUntil (const std::function<bool()>& condition)
{
    // At most 400 slices of 5 ms, so about two seconds pass before a condition that stays false
    // fails the test.
    for (int i = 0; i < 400 && ! condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    // Asked once more after the loop, so a change made during the last slice still counts.
    return condition();
}

juce::ValueTree makeSequencerTree()
{
    return juce::ValueTree ("trigseq");
}

// Patterns count from 0 but node names from 1, so pattern 2 lives in "gridptrn3". The node is
// created on first use. The returned handle shares its data with the tree, so properties set on it
// change the tree itself.
juce::ValueTree patternNode (juce::ValueTree& tree, int pattern)
{
    const juce::Identifier type ("gridptrn" + juce::String (pattern + 1));
    auto node = tree.getChildWithName (type);
    if (! node.isValid())
    {
        node = juce::ValueTree (type);
        tree.appendChild (node, nullptr);
    }
    return node;
}

// Pattern 4 maps to "ptrn5" inside "probptrn". Both nodes are created when absent, so a call whose
// result is dropped still leaves an empty pattern node behind, which the model treats differently
// from a missing one.
juce::ValueTree probabilityNode (juce::ValueTree& tree, int pattern)
{
    auto probs = tree.getOrCreateChildWithName ("probptrn", nullptr);
    return probs.getOrCreateChildWithName ("ptrn" + juce::String (pattern + 1), nullptr);
}

std::vector<juce::Range<int>> toVector (const ctrlseq::GateList& list)
{
    return { list.begin(), list.end() };
}

/** Lets pending timers fire for a while. */
void pumpFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

/** Counts how often each of the model's timers fires. */
struct CountingModel : GateCtrlSeqData
{
    void timerCallback (int timerId) override
    {
        // The count goes up before the base class does its work, but both happen within one
        // callback. A test that sees the count from its message loop therefore also sees the
        // finished rebuild or reload.
        ++fired[(size_t) timerId];
        GateCtrlSeqData::timerCallback (timerId);
    }

    // The braces start every counter at zero. Timer IDs index this array directly, so an ID must
    // stay below 4.
    std::array<int, 4> fired {};
};
} // namespace

TEST (GateCtrlSeqData, StartsWithTheInitialSettingsAndTransport)
{
    auto data = std::make_unique<GateCtrlSeqData>();
    EXPECT_FALSE (data->power);
    EXPECT_TRUE (data->sync);
    EXPECT_EQ (data->clockType, 0);
    EXPECT_EQ (data->syncSpeed, 11);
    EXPECT_FLOAT_EQ (data->freeSpeed, 0.5f);
    EXPECT_FLOAT_EQ (data->shuffle, 0.0f);
    EXPECT_EQ (data->size, 15);
    EXPECT_EQ (data->currentPattern, 0);
    EXPECT_TRUE (data->patternDataChanged);
    EXPECT_DOUBLE_EQ (data->ppqPosition, -1.0);
    EXPECT_FLOAT_EQ (data->bpm, 120.0f);
    EXPECT_FLOAT_EQ (data->invBpm, 1.0f / 120.0f);
    EXPECT_FALSE (data->isPlaying);
    EXPECT_EQ (data->stepPosition, -1);
    EXPECT_FALSE (data->paramChanged);

    for (int t = 0; t < ctrlseq::numTracks; ++t)
    {
        EXPECT_EQ (data->trackGates[(size_t) t].load(), (ctrlseq::TrackGate { false, 0 }));
        EXPECT_EQ (data->blockLengths[(size_t) t], 0);
        for (int p = 0; p < ctrlseq::numPatterns; ++p)
        {
            EXPECT_FLOAT_EQ (data->getProbability (p, t), 1.0f);
            EXPECT_TRUE (data->getGateList (p, t).empty());
        }
    }
    for (auto id : { 0, 1, 2 })
        EXPECT_FALSE (data->isTimerRunning (id)) << "no rebuild or reload is pending after construction";
}

TEST (GateCtrlSeqData, DecodesTheHostParametersByTheirThirdCharacter)
{
    struct Case
    {
        const char* id;
        float value;
        std::function<bool (const GateCtrlSeqData&)> holds;
    };

    // There are 12 patterns, so a selection is held within 0 to 11: 40 ends at 11 and -3 at 0,
    // while 11.7 first loses its fraction.
    const Case cases[] = {
        { "S_g0", 1.0f, [] (auto& d) { return d.power.load(); } },
        { "S_g0", 0.5f, [] (auto& d) { return ! d.power.load(); } },       // on means above 0.5
        { "S_b0", 0.0f, [] (auto& d) { return ! d.sync.load(); } },
        { "S_b0", 0.51f, [] (auto& d) { return d.sync.load(); } },
        { "S_c0", 2.0f, [] (auto& d) { return d.clockType == 2; } },
        { "S_d0", 7.9f, [] (auto& d) { return d.syncSpeed == 7; } },      // truncates toward zero
        { "S_e0", 0.3f, [] (auto& d) { return d.freeSpeed == 0.3f; } },
        { "S_f0", -0.75f, [] (auto& d) { return d.shuffle == -0.75f; } },
        { "S_h0", 31.0f, [] (auto& d) { return d.size == 31; } },
        { "S_i0", 3.0f, [] (auto& d) { return d.currentPattern == 3; } },
        { "S_i0", 11.7f, [] (auto& d) { return d.currentPattern == 11; } },
        { "S_i0", 40.0f, [] (auto& d) { return d.currentPattern == 11; } }, // kept a valid index
        { "S_i0", -3.0f, [] (auto& d) { return d.currentPattern == 0; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + juce::String (c.value));
        // A new model for each case, so a field can't hold the right value because of an earlier
        // one.
        GateCtrlSeqData data;
        data.setParamVal (c.id, c.value);
        EXPECT_TRUE (c.holds (data));
        EXPECT_TRUE (data.paramChanged);
    }

    GateCtrlSeqData data;
    for (const auto* id : { "S_z0", "S_", "" })
    {
        // Lowered before every call, otherwise the first unknown ID would hide whether the next
        // ones raise the flag.
        data.paramChanged = false;
        data.setParamVal (id, 1.0f);
        EXPECT_TRUE (data.paramChanged) << "every call raises the changed flag, whatever the ID";
    }
    EXPECT_FALSE (data.power);
    EXPECT_EQ (data.size, 15);
}

TEST (GateCtrlSeqData, ParameterChangesNeitherAllocateNorStartTimers)
{
    GateCtrlSeqData data;
    // Building a juce::String from text allocates, so the IDs are made before the counter exists.
    const juce::String pattern ("S_i0"), power ("S_g0"), speed ("S_d0");

    {
        qotest::AllocationCounter counter;
        data.setParamVal (pattern, 5.0f);
        data.setParamVal (power, 1.0f);
        data.setParamVal (speed, 3.0f);
        EXPECT_EQ (counter.getCount(), 0u);
    }
    EXPECT_FALSE (data.isTimerRunning (GateCtrlSeqData::reloadProbabilitiesTimer))
        << "only the message thread's poll may start the reload";
}

TEST (GateCtrlSeqData, LiveProbabilityEditsReachTheCurrentPattern)
{
    struct Case
    {
        const char* property;
        int track; // -1: nothing changes
    };

    // The letter l covers tracks 0 to 9 and m adds ten, so "A6_m5" is track 15 and "A6_m7" would
    // be 17, past the last track.
    const Case cases[] = {
        { "A6_l0", 0 }, { "A6_l9", 9 }, { "A6_m0", 10 }, { "A6_m5", 15 },
        { "A6_m7", -1 },  // track 17 does not exist
        { "A6_lx", -1 },  // no track digit
        { "A6_k3", -1 }, { "prob3", -1 }, { "A6", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.property);
        auto tree = makeSequencerTree();
        GateCtrlSeqData data;
        data.bindToTree (tree);
        // With pattern 2 selected, an edit that landed in the initial pattern 0 by mistake would
        // show in the second check below.
        data.setParamVal ("S_i0", 2.0f);

        tree.setProperty (c.property, 0.25, nullptr);

        for (int t = 0; t < ctrlseq::numTracks; ++t)
        {
            // For a track of -1 the comparison never matches, so all sixteen tracks must still
            // hold 1.0.
            EXPECT_FLOAT_EQ (data.getProbability (2, t), t == c.track ? 0.25f : 1.0f) << "track " << t;
            EXPECT_FLOAT_EQ (data.getProbability (0, t), 1.0f) << "other patterns keep theirs";
        }
    }
}

TEST (GateCtrlSeqData, RecallBuildsEveryPatternFromTheTree)
{
    auto tree = makeSequencerTree();
    auto p0 = patternNode (tree, 0);
    p0.setProperty ("a", "4_8_2", nullptr);
    p0.setProperty ("b", "4_0_3", nullptr);   // property order, not step order
    p0.setProperty ("c", "4_1_4", nullptr);   // overlaps are kept
    p0.setProperty ("d", "4_8", nullptr);
    p0.setProperty ("e", "20_0_1", nullptr);
    p0.setProperty ("f", "3_5_-2", nullptr);
    patternNode (tree, 11).setProperty ("x", "15_31_1", nullptr);

    // Probability names count from 1: "prob1" belongs to track 0 and "prob16" to track 15.
    probabilityNode (tree, 0).setProperty ("prob1", 0.5, nullptr);
    probabilityNode (tree, 0).setProperty ("prob16", 0.0, nullptr);
    probabilityNode (tree, 4);                // present but empty: every track 1.0

    GateCtrlSeqData data;
    data.bindToTree (tree);
    data.setParamVal ("S_i0", 4.0f);
    // Live edits give patterns 4 and 7 values that differ from 1.0. After the recall, pattern 4
    // must have lost its 0.2 because its node exists without a "prob4", and pattern 7 must keep
    // 0.7 because it has no node.
    tree.setProperty ("A6_l3", 0.2, nullptr);  // pattern 4, track 3
    data.setParamVal ("S_i0", 7.0f);
    tree.setProperty ("A6_l3", 0.7, nullptr);  // pattern 7 has no probability node
    // The flag is already up from construction and the selections, so it has to be lowered for the
    // recall to prove that it raises it.
    data.patternDataChanged = false;

    data.recallAllPatternData();

    using R = juce::Range<int>;
    // Ranges are half open: "4_8_2" starts at step 8, lasts 2 steps and becomes 8 to 10. The
    // entries "4_8" and "20_0_1" are malformed and leave no trace in any list.
    EXPECT_EQ (toVector (data.getGateList (0, 4)), (std::vector<R> { { 8, 10 }, { 0, 3 }, { 1, 5 } }));
    EXPECT_EQ (toVector (data.getGateList (0, 3)), (std::vector<R> { { 5, 5 } }));
    EXPECT_EQ (toVector (data.getGateList (11, 15)), (std::vector<R> { { 31, 32 } }));
    EXPECT_TRUE (data.getGateList (5, 4).empty()) << "a pattern without its node has empty lists";
    // Pattern 12 and track -1 lie outside the valid indices and must give an empty list.
    EXPECT_TRUE (data.getGateList (12, 0).empty());
    EXPECT_TRUE (data.getGateList (0, -1).empty());

    EXPECT_FLOAT_EQ (data.getProbability (0, 0), 0.5f);
    EXPECT_FLOAT_EQ (data.getProbability (0, 15), 0.0f);
    EXPECT_FLOAT_EQ (data.getProbability (0, 7), 1.0f);
    EXPECT_FLOAT_EQ (data.getProbability (4, 3), 1.0f) << "an existing pattern node is read, missing prob = 1";
    EXPECT_FLOAT_EQ (data.getProbability (7, 3), 0.7f) << "a pattern without a node keeps its values";
    EXPECT_TRUE (data.patternDataChanged);

    // The audio thread sees the same lists once it takes the finished copy.
    EXPECT_TRUE (data.acquireGateLists());
    EXPECT_EQ (data.getAcquiredPattern (0)[4], data.getGateList (0, 4));
    EXPECT_EQ (data.getAcquiredPattern (11)[15], data.getGateList (11, 15));
    EXPECT_EQ (data.getAcquiredPattern (99)[15], data.getGateList (11, 15)) << "pattern index clamped";
    // The only publication has been taken already, so a second call finds nothing new.
    EXPECT_FALSE (data.acquireGateLists());
}

TEST (GateCtrlSeqData, RecallWithoutProbabilityNodeKeepsProbabilities)
{
    auto tree = makeSequencerTree();
    GateCtrlSeqData data;
    data.bindToTree (tree);
    // This tree has no "probptrn" node at all, so the recall finds nothing to read and the live
    // value must survive it.
    tree.setProperty ("A6_m1", 0.4, nullptr);
    data.recallAllPatternData();
    EXPECT_FLOAT_EQ (data.getProbability (0, 11), 0.4f);
}

TEST (GateCtrlSeqData, ATrackHoldsAtMostOneBlockPerStep)
{
    auto tree = makeSequencerTree();
    auto node = patternNode (tree, 0);
    for (int i = 0; i < 40; ++i)
        node.setProperty ("p" + juce::String (i), "2_" + juce::String (i) + "_1", nullptr);

    GateCtrlSeqData data;
    data.bindToTree (tree);
    data.recallAllPatternData();

    const auto& list = data.getGateList (0, 2);
    // An ASSERT, since reading list[31] below makes sense only if the list is full.
    ASSERT_EQ (list.size(), ctrlseq::maxPatternSteps);
    EXPECT_EQ (list[0], juce::Range<int> (0, 1));
    EXPECT_EQ (list[31], juce::Range<int> (31, 32)) << "the first blocks are kept, the excess dropped";
}

TEST (GateCtrlSeqData, PatternSelectionReloadsItsProbabilitiesShortlyAfter)
{
    auto tree = makeSequencerTree();
    // Pattern 3, track 1: the name "prob2" counts from 1.
    probabilityNode (tree, 3).setProperty ("prob2", 0.25, nullptr);

    GateCtrlSeqData data;
    data.bindToTree (tree);
    data.patternDataChanged = false;

    // The host may set the parameter from its audio thread.
    std::thread hostThread ([&] { data.setParamVal ("S_i0", 3.0f); });
    // The message loop doesn't run between this join and pumpUntil(), so no timer can fire early
    // and the old probability is certain to be there still.
    hostThread.join();

    EXPECT_EQ (data.currentPattern, 3);
    EXPECT_TRUE (data.patternDataChanged);
    EXPECT_FLOAT_EQ (data.getProbability (3, 1), 1.0f) << "the reload waits for the message thread";

    EXPECT_TRUE (pumpUntil ([&] { return data.getProbability (3, 1) == 0.25f; }));
    EXPECT_FLOAT_EQ (data.getProbability (3, 0), 1.0f);

    // A selected pattern without its node: every probability back to 1.
    tree.setProperty ("A6_l0", 0.3, nullptr);
    // The live edit lands in pattern 3, which is still selected.
    EXPECT_FLOAT_EQ (data.getProbability (3, 0), 0.3f);
    data.setParamVal ("S_i0", 5.0f);
    // The value differs from the 0.3 stored above because the tree stays silent about an unchanged
    // property. It gives pattern 5 something the reload has to reset.
    tree.setProperty ("A6_l0", 0.35, nullptr);
    EXPECT_FLOAT_EQ (data.getProbability (5, 0), 0.35f);
    EXPECT_TRUE (pumpUntil ([&] { return data.getProbability (5, 0) == 1.0f; }));
}

TEST (GateCtrlSeqData, ReloadWithoutProbabilityNodeKeepsProbabilities)
{
    auto tree = makeSequencerTree();
    CountingModel data;
    data.bindToTree (tree);
    tree.setProperty ("A6_l0", 0.3, nullptr);

    // Pattern 0 is selected already, yet setting it again must still schedule a reload. With no
    // "probptrn" node the reload keeps 0.3, whereas a missing node for a single pattern would
    // reset it to 1.
    data.setParamVal ("S_i0", 0.0f);
    ASSERT_TRUE (pumpUntil ([&] { return data.fired[GateCtrlSeqData::reloadProbabilitiesTimer] == 1; }));
    EXPECT_FLOAT_EQ (data.getProbability (0, 0), 0.3f);
}

TEST (GateCtrlSeqData, ABurstOfGateEditsGivesOneRebuildOfTheEditedPattern)
{
    auto tree = makeSequencerTree();
    auto node = patternNode (tree, 2);

    CountingModel data;
    data.bindToTree (tree);
    data.setParamVal ("S_i0", 2.0f);
    data.patternDataChanged = false;

    // Each edit adds one block on its own track: i = 3 writes "3_3_1", which is track 3 from step
    // 3 to 4.
    for (int i = 0; i < 12; ++i)
        node.setProperty ("G" + juce::String (i), juce::String (i % 16) + "_" + juce::String (i) + "_1", nullptr);

    EXPECT_EQ (data.lastEditedPattern, 2);
    EXPECT_TRUE (data.getGateList (2, 0).empty()) << "nothing is rebuilt while edits keep coming";
    EXPECT_FALSE (data.patternDataChanged);

    // Only this timer is counted, since the pattern selection above also starts a probability
    // reload.
    const auto rebuilds = [&] { return data.fired[GateCtrlSeqData::rebuildEditedPatternTimer]; };
    ASSERT_TRUE (pumpUntil ([&] { return rebuilds() > 0; }));
    pumpFor (50); // let any further rebuild show itself
    EXPECT_EQ (rebuilds(), 1);

    EXPECT_EQ (toVector (data.getGateList (2, 3)), (std::vector<juce::Range<int>> { { 3, 4 } }));
    EXPECT_EQ (data.getGateList (2, 11).size(), 1);
    EXPECT_TRUE (data.patternDataChanged);
    ASSERT_TRUE (data.acquireGateLists());
    // The audio side must get the same list from the timer's rebuild as it does from a full
    // recall.
    EXPECT_EQ (data.getAcquiredPattern (2)[3], data.getGateList (2, 3));

    // Properties not beginning with "G" start no rebuild.
    node.setProperty ("x", "1_1_1", nullptr);
    // Long enough for a wrongly started rebuild to fire; the count has to stay at the one from the
    // burst.
    pumpFor (50);
    EXPECT_EQ (rebuilds(), 1);
}
