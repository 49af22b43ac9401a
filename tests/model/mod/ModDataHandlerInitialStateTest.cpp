/*
 * Pins the state of a freshly built ModDataHandler, before a tree is bound or a property decoded.
 * The first test walks each record array, spare records included, and compares the fields with
 * their defaults. The second covers the rack-wide fields, the hand-over flags, the bipolar table
 * and the shapers' default points. The decoding tests depend on these defaults, as they pick
 * values that differ from them.
 */
#include "model/mod/ModDataHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** A MyParam as construction leaves it: the given value, no modulation. */
void expectParam (const MyParam<float>& p, float value, const char* what)
{
    // The text names the record type and the property letter: "lfo j" is the field that M_A3_j0
    // writes. It does not tell which record of the array failed.
    EXPECT_FLOAT_EQ (p.value, value) << what;
    EXPECT_EQ (p.modSrcA, 0) << what;
    EXPECT_EQ (p.modSrcB, 0) << what;
    EXPECT_EQ (p.modDepthA, 0.0f) << what;
    EXPECT_EQ (p.modDepthB, 0.0f) << what;
    EXPECT_FALSE (p.isModulated) << what;
}

// Checks the two fields shared by the records that have a power flag. The array size is deduced,
// so five and nine records both fit.
template <typename Record, size_t N>
void expectFront (const std::array<Record, N>& records)
{
    for (const auto& r : records)
    {
        EXPECT_EQ (r.gateTrack, 0);
        EXPECT_TRUE (r.power);
    }
}
} // namespace

TEST (ModDataHandlerInitialState, RecordArraysHoldTheirDefaults)
{
    const auto model = std::make_unique<ModDataHandler>();
    const auto& m = *model;

    // Nine records serve eight units and five serve four; the last is a spare without a channel of
    // its own. M_A8_a0 still reaches lfo[8], while M_A9_a0 is ignored.
    EXPECT_EQ (m.lfo.size(), 9u);
    EXPECT_EQ (m.rnd.size(), 5u);
    EXPECT_EQ (m.envf.size(), 5u);
    EXPECT_EQ (m.xy.size(), 5u);
    EXPECT_EQ (m.stepSeq.size(), 5u);
    EXPECT_EQ (m.shapers.size(), 5u);
    EXPECT_EQ (m.twodLfo.size(), 5u);
    EXPECT_EQ (m.macros.size(), 9u);
    EXPECT_EQ (m.gateSeq.size(), 5u);
    EXPECT_EQ (m.math.size(), 5u);

    expectFront (m.lfo);
    for (const auto& r : m.lfo)
    {
        EXPECT_FALSE (r.bipolar || r.phi || r.exp || r.sat || r.sync);
        EXPECT_EQ (r.waveform, 0);
        EXPECT_EQ (r.clockType, 0);
        expectParam (r.syncRate, 8.0f, "lfo j");
        expectParam (r.freeRate, 0.3f, "lfo k");
        expectParam (r.phase, 0.0f, "lfo l");
        expectParam (r.offset, 0.5f, "lfo m");
        expectParam (r.smooth, 0.0f, "lfo n");
        expectParam (r.level, 1.0f, "lfo o");
        EXPECT_EQ (r.dispPos.load(), 0.0f);
        EXPECT_EQ (r.dispValue.load(), 0.0f);
    }

    expectFront (m.rnd);
    for (const auto& r : m.rnd)
    {
        EXPECT_FALSE (r.bipolar || r.linear || r.sync);
        EXPECT_EQ (r.clockType, 0);
        expectParam (r.syncRate, 8.0f, "rnd j");
        expectParam (r.freeRate, 0.3f, "rnd k");
        expectParam (r.smooth, 0.0f, "rnd l");
        expectParam (r.output, 1.0f, "rnd m");
        EXPECT_EQ (r.dispPhase.load(), 0.0f);
        EXPECT_EQ (r.dispValue.load(), 0.0f);
    }

    expectFront (m.envf);
    for (const auto& r : m.envf)
    {
        EXPECT_FALSE (r.extInput);
        expectParam (r.inGain, 0.5f, "envf d");
        expectParam (r.rise, 0.0f, "envf e");
        expectParam (r.fall, 0.3f, "envf f");
        expectParam (r.delay, 0.0f, "envf g");
        EXPECT_EQ (r.dispLevel.load(), 0.0f);
    }

    expectFront (m.xy);
    for (const auto& r : m.xy)
    {
        expectParam (r.x, 0.5f, "xy c");
        expectParam (r.y, 0.5f, "xy d");
        EXPECT_EQ (r.dispX.load(), 0.5f);
        EXPECT_EQ (r.dispY.load(), 0.5f);
    }

    expectFront (m.stepSeq);
    for (const auto& r : m.stepSeq)
    {
        EXPECT_FALSE (r.bipolar);
        // Step and gate sequencers are the two types that start synced, so their decoding cases
        // write 0 to h0 to make a change visible.
        EXPECT_TRUE (r.sync);
        EXPECT_EQ (r.clockType, 0);
        expectParam (r.syncRate, 11.0f, "stepseq j");
        expectParam (r.freeRate, 0.5f, "stepseq k");
        expectParam (r.shuffle, 0.0f, "stepseq n");
        expectParam (r.gate, 1.0f, "stepseq f");
        expectParam (r.jitter, 0.0f, "stepseq o");
        expectParam (r.smooth, 0.0f, "stepseq p");
        expectParam (r.output, 1.0f, "stepseq g");
        EXPECT_EQ (r.rangeStart, 0);
        // Both are step indices: 0 and 15 are the first and last of the 16 entries in stepValue.
        EXPECT_EQ (r.rangeEnd, 15);
        EXPECT_EQ (r.stepValue, (std::array<float, 16> {}));
        // There are 15 ties for 16 steps, so the highest index is 14: M_E0_r4 writes it and
        // M_E0_r5 is ignored.
        EXPECT_EQ (r.stepTie, (std::array<bool, 15> {}));
        EXPECT_EQ (r.stepShape, (std::array<int, 16> {}));
        EXPECT_EQ (r.dispStep.load(), 0);
    }

    expectFront (m.shapers);
    for (const auto& r : m.shapers)
    {
        EXPECT_FALSE (r.bipolar || r.sync);
        EXPECT_EQ (r.clockType, 0);
        expectParam (r.syncRate, 7.0f, "shaper j");
        expectParam (r.freeRate, 0.5f, "shaper k");
        expectParam (r.smooth, 0.0f, "shaper f");
        expectParam (r.output, 1.0f, "shaper g");
        EXPECT_EQ (r.dispValue.load(), 0.0f);
    }

    expectFront (m.twodLfo);
    for (const auto& r : m.twodLfo)
    {
        EXPECT_EQ (r.shape, 0);
        EXPECT_FALSE (r.sync);
        EXPECT_EQ (r.clockType, 0);
        expectParam (r.syncRate, 7.0f, "2d lfo j");
        expectParam (r.freeRate, 0.3f, "2d lfo k");
        expectParam (r.shapeAmount, 0.0f, "2d lfo l");
        expectParam (r.size, 1.0f, "2d lfo m");
        EXPECT_EQ (r.dispX.load(), 0.0f);
        EXPECT_EQ (r.dispY.load(), 0.0f);
    }

    // Macros are checked without expectFront because their switch is called on, not power.
    for (const auto& r : m.macros)
    {
        EXPECT_EQ (r.gateTrack, 0);
        EXPECT_TRUE (r.on);
        EXPECT_FALSE (r.bipolar);
        EXPECT_EQ (r.mode, 0);
        expectParam (r.knob, 0.0f, "macro e");
        expectParam (r.button, 0.0f, "macro f");
        EXPECT_EQ (r.shownCount, 0);
    }

    expectFront (m.gateSeq);
    for (const auto& r : m.gateSeq)
    {
        EXPECT_TRUE (r.sync);
        EXPECT_EQ (r.clockType, 0);
        expectParam (r.syncRate, 11.0f, "gateseq j");
        expectParam (r.freeRate, 0.5f, "gateseq k");
        EXPECT_EQ (r.direction, 0);
        EXPECT_FALSE (r.reverse);
        EXPECT_EQ (r.stepSize, 16);
        expectParam (r.shuffle, 0.0f, "gateseq n");
        expectParam (r.probability, 1.0f, "gateseq o");
        EXPECT_EQ (r.stepGate, (std::array<float, 16> {}));
        // The gate sequencer starts at -1, which is no step index, while the step sequencer's
        // display starts at step 0.
        EXPECT_EQ (r.dispStep.load(), -1);
    }

    expectFront (m.math);
    for (const auto& r : m.math)
    {
        // Or-ing the ints gives 0 only if all five are 0, as a single set bit survives into the
        // result.
        EXPECT_EQ (r.source1 | r.source2 | r.source3 | r.op2 | r.op3, 0);
        EXPECT_EQ (r.level1, 1.0f);
        EXPECT_EQ (r.level2, 1.0f);
        EXPECT_EQ (r.level3, 1.0f);
        expectParam (r.level, 1.0f, "math l");
        expectParam (r.smooth, 0.0f, "math h");
    }
}

TEST (ModDataHandlerInitialState, RackFieldsAndFlagsStartAsTheFirstBlockNeedsThem)
{
    const auto model = std::make_unique<ModDataHandler>();
    auto& m = *model;

    EXPECT_TRUE (m.rackPower);
    EXPECT_EQ (m.lastBlockSize, 0);
    EXPECT_FLOAT_EQ (m.hostBpm, 120.0f);
    EXPECT_FALSE (m.paramChanged.load());

    // The bipolar table is picked up at the first block and the first editor tick; the rack
    // waits for its order to arrive.
    EXPECT_TRUE (m.bipolarChanged.load());
    // The audio side and the editor each have their own flag, so one lowering its flag does not
    // hide the change from the other.
    EXPECT_TRUE (m.bipolarChangedForGui.load());
    EXPECT_FALSE (m.rackChanged.load());
    EXPECT_FALSE (m.rackChangedForGui.load());
    EXPECT_TRUE (m.getRackOrder().empty());
    EXPECT_TRUE (m.getRackOrderText().isEmpty());

    // XY, 2D-LFO and math channels are bipolar, the others start unipolar.
    for (int channel = 0; channel < 56; ++channel)
    {
        // Channels 16 to 23 are XY, 32 to 39 the 2D LFOs and 52 to 55 math, the last range being
        // closed by the loop bound. Pads and 2D LFOs take two channels per unit, hence eight for
        // four units.
        const bool expected = (channel >= 16 && channel <= 23) || (channel >= 32 && channel <= 39) || channel >= 52;
        EXPECT_EQ (m.channelBipolar[(size_t) channel], expected) << "channel " << channel;
    }

    // The heads are id prefixes: M_F2_ followed by j0 is the sync rate of shapers[2].
    EXPECT_STREQ (ModDataHandler::shaperHeads[0], "M_F0_");
    EXPECT_STREQ (ModDataHandler::shaperHeads[1], "M_F1_");
    EXPECT_STREQ (ModDataHandler::shaperHeads[2], "M_F2_");
    EXPECT_STREQ (ModDataHandler::shaperHeads[3], "M_F3_");

    for (auto& shaper : m.shapers)
    {
        // The pending points are taken before activePoints() is read, and the test ends here if a
        // shaper has none waiting.
        ASSERT_TRUE (shaper.takePendingPoints()) << "each shaper hands its default shape to the engine";
        const auto& points = shaper.activePoints();
        // The size is asserted so that the two index reads below stay in range.
        ASSERT_EQ (points.size(), 2);
        EXPECT_TRUE (points[0] == (ShaperPoint { 0.0f, 0.0f, 0.0f }));
        EXPECT_TRUE (points[1] == (ShaperPoint { 0.5f, 1.0f, 0.0f }));
    }
}
