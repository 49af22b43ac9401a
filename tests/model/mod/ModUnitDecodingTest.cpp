/*
 * Drives the model's decoder through a bound tree: an id such as M_A3_j2 holds a type letter, a
 * unit digit, a property letter and a slot digit, and its value lands in the matching record
 * field. The field tests share a table runner that gives each row a fresh model. Later tests cover
 * effects beyond the field: keeping the step range ordered, ignoring ids without a target and
 * raising the flags by which the audio side and the editor pick changes up. Host macros enter
 * through handleMacroParams instead of the tree, must not allocate and leave paramChanged alone.
 */
#include "BoundModModel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>

using qotest::BoundModModel;
using M = ModDataHandler;

namespace
{
// One row of a decoding table: value is written under id, then the result of read is compared with
// expected.
struct FieldCase
{
    const char* id;
    juce::var value;
    // A double holds the int, bool and float fields exactly, so one type serves them all. A
    // decimal without an exact binary form needs a float literal here: 0.7f equals the stored
    // float, 0.7 does not.
    double expected;
    std::function<double (const M&)> read;
};

void runFieldCases (const std::vector<FieldCase>& cases)
{
    for (const auto& c : cases)
    {
        // A fresh model per row keeps the other fields at their defaults, so rows cannot affect
        // each other and their order is free.
        BoundModModel bound;
        bound.set (c.id, c.value);
        // The comparison allows only a few units in the last place of a double, far less than the
        // gap between 0.7 and 0.7f.
        EXPECT_DOUBLE_EQ (c.read (*bound.model), c.expected) << c.id << " = " << c.value.toString();
    }
}
} // namespace

// Takes the type letters A to J through their property letters. One letter can mean different
// fields in different types: c0 is bipolar for an LFO, extInput for an envelope follower, x for a
// pad and stepSize for a gate sequencer. The gate track has no property letter, only the digit, as
// in M_A3_0.
TEST (ModDataHandlerDecoding, EveryLetterOfEveryUnitReachesItsField)
{
    // Each value differs from the field's default, so a letter that misses its field shows.
    runFieldCases ({
        { "M_A3_0", "5", 5, [] (const M& m) { return m.lfo[3].gateTrack; } },
        { "M_A3_a0", "0", 0, [] (const M& m) { return m.lfo[3].power; } },
        { "M_A3_c0", "1", 1, [] (const M& m) { return m.lfo[3].bipolar; } },
        { "M_A3_d0", "1", 1, [] (const M& m) { return m.lfo[3].phi; } },
        { "M_A3_e0", "1", 1, [] (const M& m) { return m.lfo[3].exp; } },
        { "M_A3_f0", "1", 1, [] (const M& m) { return m.lfo[3].sat; } },
        { "M_A3_g0", "4", 4, [] (const M& m) { return m.lfo[3].waveform; } },
        { "M_A3_h0", "1", 1, [] (const M& m) { return m.lfo[3].sync; } },
        { "M_A3_i0", "2", 2, [] (const M& m) { return m.lfo[3].clockType; } },
        { "M_A3_j0", "12", 12, [] (const M& m) { return m.lfo[3].syncRate.value; } },
        { "M_A3_k0", "0.75", 0.75, [] (const M& m) { return m.lfo[3].freeRate.value; } },
        { "M_A3_l0", "0.25", 0.25, [] (const M& m) { return m.lfo[3].phase.value; } },
        { "M_A3_m0", "0.125", 0.125, [] (const M& m) { return m.lfo[3].offset.value; } },
        { "M_A3_n0", "0.5", 0.5, [] (const M& m) { return m.lfo[3].smooth.value; } },
        { "M_A3_o0", "0.5", 0.5, [] (const M& m) { return m.lfo[3].level.value; } },
        { "M_A8_a0", "0", 0, [] (const M& m) { return m.lfo[8].power; } },

        { "M_B2_0", "3", 3, [] (const M& m) { return m.rnd[2].gateTrack; } },
        { "M_B2_a0", "0", 0, [] (const M& m) { return m.rnd[2].power; } },
        { "M_B2_c0", "1", 1, [] (const M& m) { return m.rnd[2].bipolar; } },
        { "M_B2_d0", "1", 1, [] (const M& m) { return m.rnd[2].linear; } },
        { "M_B2_h0", "1", 1, [] (const M& m) { return m.rnd[2].sync; } },
        { "M_B2_i0", "3", 3, [] (const M& m) { return m.rnd[2].clockType; } },
        { "M_B2_j0", "5", 5, [] (const M& m) { return m.rnd[2].syncRate.value; } },
        { "M_B2_k0", "0.5", 0.5, [] (const M& m) { return m.rnd[2].freeRate.value; } },
        { "M_B2_l0", "0.25", 0.25, [] (const M& m) { return m.rnd[2].smooth.value; } },
        { "M_B2_m0", "0.5", 0.5, [] (const M& m) { return m.rnd[2].output.value; } },

        { "M_C1_0", "16", 16, [] (const M& m) { return m.envf[1].gateTrack; } },
        { "M_C1_a0", "0", 0, [] (const M& m) { return m.envf[1].power; } },
        { "M_C1_c0", "1", 1, [] (const M& m) { return m.envf[1].extInput; } },
        { "M_C1_d0", "0.25", 0.25, [] (const M& m) { return m.envf[1].inGain.value; } },
        { "M_C1_e0", "0.5", 0.5, [] (const M& m) { return m.envf[1].rise.value; } },
        { "M_C1_f0", "0.75", 0.75, [] (const M& m) { return m.envf[1].fall.value; } },
        { "M_C1_g0", "0.5", 0.5, [] (const M& m) { return m.envf[1].delay.value; } },

        { "M_D3_0", "2", 2, [] (const M& m) { return m.xy[3].gateTrack; } },
        { "M_D3_a0", "0", 0, [] (const M& m) { return m.xy[3].power; } },
        { "M_D3_c0", "0.25", 0.25, [] (const M& m) { return m.xy[3].x.value; } },
        { "M_D3_d3", "9", 9, [] (const M& m) { return m.xy[3].y.modSrcB; } },

        { "M_E0_0", "1", 1, [] (const M& m) { return m.stepSeq[0].gateTrack; } },
        { "M_E0_a0", "0", 0, [] (const M& m) { return m.stepSeq[0].power; } },
        { "M_E0_c0", "1", 1, [] (const M& m) { return m.stepSeq[0].bipolar; } },
        { "M_E0_h0", "0", 0, [] (const M& m) { return m.stepSeq[0].sync; } },
        { "M_E0_i0", "1", 1, [] (const M& m) { return m.stepSeq[0].clockType; } },
        { "M_E0_j0", "3", 3, [] (const M& m) { return m.stepSeq[0].syncRate.value; } },
        { "M_E0_k0", "0.25", 0.25, [] (const M& m) { return m.stepSeq[0].freeRate.value; } },
        { "M_E0_n0", "0.5", 0.5, [] (const M& m) { return m.stepSeq[0].shuffle.value; } },
        { "M_E0_f0", "0.5", 0.5, [] (const M& m) { return m.stepSeq[0].gate.value; } },
        { "M_E0_o0", "0.5", 0.5, [] (const M& m) { return m.stepSeq[0].jitter.value; } },
        { "M_E0_p0", "0.5", 0.5, [] (const M& m) { return m.stepSeq[0].smooth.value; } },
        { "M_E0_g0", "0.5", 0.5, [] (const M& m) { return m.stepSeq[0].output.value; } },

        { "M_F2_0", "4", 4, [] (const M& m) { return m.shapers[2].gateTrack; } },
        { "M_F2_a0", "0", 0, [] (const M& m) { return m.shapers[2].power; } },
        { "M_F2_c0", "1", 1, [] (const M& m) { return m.shapers[2].bipolar; } },
        { "M_F2_h0", "1", 1, [] (const M& m) { return m.shapers[2].sync; } },
        { "M_F2_i0", "2", 2, [] (const M& m) { return m.shapers[2].clockType; } },
        { "M_F2_j0", "9", 9, [] (const M& m) { return m.shapers[2].syncRate.value; } },
        { "M_F2_k0", "0.25", 0.25, [] (const M& m) { return m.shapers[2].freeRate.value; } },
        { "M_F2_f0", "0.5", 0.5, [] (const M& m) { return m.shapers[2].smooth.value; } },
        { "M_F2_g0", "0.5", 0.5, [] (const M& m) { return m.shapers[2].output.value; } },

        { "M_G1_0", "6", 6, [] (const M& m) { return m.twodLfo[1].gateTrack; } },
        { "M_G1_a0", "0", 0, [] (const M& m) { return m.twodLfo[1].power; } },
        { "M_G1_s0", "5", 5, [] (const M& m) { return m.twodLfo[1].shape; } },
        { "M_G1_h0", "1", 1, [] (const M& m) { return m.twodLfo[1].sync; } },
        { "M_G1_i0", "1", 1, [] (const M& m) { return m.twodLfo[1].clockType; } },
        { "M_G1_j0", "3", 3, [] (const M& m) { return m.twodLfo[1].syncRate.value; } },
        { "M_G1_k0", "0.5", 0.5, [] (const M& m) { return m.twodLfo[1].freeRate.value; } },
        { "M_G1_l0", "0.5", 0.5, [] (const M& m) { return m.twodLfo[1].shapeAmount.value; } },
        { "M_G1_m0", "0.5", 0.5, [] (const M& m) { return m.twodLfo[1].size.value; } },

        { "M_H2_0", "7", 7, [] (const M& m) { return m.macros[2].gateTrack; } },
        { "M_H2_c0", "0", 0, [] (const M& m) { return m.macros[2].on; } },
        { "M_H2_d0", "1", 1, [] (const M& m) { return m.macros[2].bipolar; } },
        { "M_H2_e0", "0.75", 0.75, [] (const M& m) { return m.macros[2].knob.value; } },
        { "M_H2_f0", "1", 1, [] (const M& m) { return m.macros[2].button.value; } },
        { "M_H2_h0", "1", 1, [] (const M& m) { return m.macros[2].mode; } },
        { "M_H2_y0", "3", 3, [] (const M& m) { return m.macros[2].shownCount; } },

        { "M_I3_0", "8", 8, [] (const M& m) { return m.gateSeq[3].gateTrack; } },
        { "M_I3_a0", "0", 0, [] (const M& m) { return m.gateSeq[3].power; } },
        { "M_I3_h0", "0", 0, [] (const M& m) { return m.gateSeq[3].sync; } },
        { "M_I3_i0", "2", 2, [] (const M& m) { return m.gateSeq[3].clockType; } },
        { "M_I3_j0", "4", 4, [] (const M& m) { return m.gateSeq[3].syncRate.value; } },
        { "M_I3_k0", "0.25", 0.25, [] (const M& m) { return m.gateSeq[3].freeRate.value; } },
        { "M_I3_d0", "2", 2, [] (const M& m) { return m.gateSeq[3].direction; } },
        { "M_I3_e0", "1", 1, [] (const M& m) { return m.gateSeq[3].reverse; } },
        { "M_I3_c0", "8", 8, [] (const M& m) { return m.gateSeq[3].stepSize; } },
        { "M_I3_n0", "0.5", 0.5, [] (const M& m) { return m.gateSeq[3].shuffle.value; } },
        { "M_I3_o0", "0.5", 0.5, [] (const M& m) { return m.gateSeq[3].probability.value; } },

        { "M_J0_0", "9", 9, [] (const M& m) { return m.math[0].gateTrack; } },
        { "M_J0_a0", "0", 0, [] (const M& m) { return m.math[0].power; } },
        { "M_J0_c0", "3", 3, [] (const M& m) { return m.math[0].source1; } },
        { "M_J0_d0", "4", 4, [] (const M& m) { return m.math[0].source2; } },
        { "M_J0_e0", "56", 56, [] (const M& m) { return m.math[0].source3; } },
        { "M_J0_f0", "2", 2, [] (const M& m) { return m.math[0].op2; } },
        { "M_J0_g0", "1", 1, [] (const M& m) { return m.math[0].op3; } },
        { "M_J0_i0", "0.5", 0.5, [] (const M& m) { return m.math[0].level1; } },
        { "M_J0_j0", "-0.5", -0.5, [] (const M& m) { return m.math[0].level2; } },
        { "M_J0_k0", "0.25", 0.25, [] (const M& m) { return m.math[0].level3; } },
        { "M_J0_l0", "0.5", 0.5, [] (const M& m) { return m.math[0].level.value; } },
        { "M_J0_h0", "0.5", 0.5, [] (const M& m) { return m.math[0].smooth.value; } },
    });
}

// Slot digits 0 to 4 stand for value, modSrcA, modDepthA, modSrcB and modDepthB. Digit 7 matches
// no slot, so the sync rate keeps its default of 8. Sources are ints, so 2.9 becomes 2. The step
// shape is limited to 0..6 as well, which is why inf ends at 6 there and not at the largest int.
TEST (ModDataHandlerDecoding, ValuesAreReadAsLeadingNumbersAndConvertedByFieldType)
{
    runFieldCases ({
        // The slot digit picks the MyParam slot; only the last character counts.
        { "M_A3_j2", "0.25", 0.25, [] (const M& m) { return m.lfo[3].syncRate.modDepthA; } },
        { "M_A3_j1", "2.9", 2, [] (const M& m) { return m.lfo[3].syncRate.modSrcA; } },
        { "M_A3_j4", "-0.5", -0.5, [] (const M& m) { return m.lfo[3].syncRate.modDepthB; } },
        { "M_A3_j7", "3", 8, [] (const M& m) { return m.lfo[3].syncRate.value; } },

        // Bools are "above one half"; the slot digit of a plain field is not examined.
        { "M_A3_a0", "0.5", 0, [] (const M& m) { return m.lfo[3].power; } },
        { "M_A3_c7", "1", 1, [] (const M& m) { return m.lfo[3].bipolar; } },
        { "M_A3_c0", "0.51", 1, [] (const M& m) { return m.lfo[3].bipolar; } },
        { "M_A3_c0", juce::var (true), 1, [] (const M& m) { return m.lfo[3].bipolar; } },
        { "M_A3_a0", juce::var (false), 0, [] (const M& m) { return m.lfo[3].power; } },

        // Ints truncate toward zero.
        { "M_A3_g0", "3.9", 3, [] (const M& m) { return m.lfo[3].waveform; } },
        { "M_A3_g0", "-2.7", -2, [] (const M& m) { return m.lfo[3].waveform; } },
        { "M_A3_g0", 6.0, 6, [] (const M& m) { return m.lfo[3].waveform; } },

        // Text: a leading number is read, anything else is 0.
        { "M_A3_k0", "0.4abc", 0.4f, [] (const M& m) { return m.lfo[3].freeRate.value; } },
        { "M_A3_k0", "abc", 0, [] (const M& m) { return m.lfo[3].freeRate.value; } },
        { "M_A3_o0", "", 0, [] (const M& m) { return m.lfo[3].level.value; } },

        // A damaged file's huge or non-numbers must not make the int conversion undefined.
        { "M_A3_g0", "1e30", 2147483647.0, [] (const M& m) { return m.lfo[3].waveform; } },
        { "M_A3_g0", "-1e30", -2147483648.0, [] (const M& m) { return m.lfo[3].waveform; } },
        { "M_A3_g0", "nan", 0, [] (const M& m) { return m.lfo[3].waveform; } },
        { "M_E1_s3", "inf", 6, [] (const M& m) { return m.stepSeq[1].stepShape[3]; } },
    });
}

// An index has one digit, so 16 steps need two letters: l holds steps 0 to 9 and m those from 10,
// making M_E1_m5 step 10 + 5 = 15. Ties use q and r, shapes s and t in the same way. M_E1_l12
// reaches step 2, because only its last character is read.
TEST (ModDataHandlerDecoding, StepArraysTakeTheirIndexFromTheLastDigit)
{
    runFieldCases ({
        { "M_E1_l5", "0.7", 0.7f, [] (const M& m) { return m.stepSeq[1].stepValue[5]; } },
        { "M_E1_m5", "0.3", 0.3f, [] (const M& m) { return m.stepSeq[1].stepValue[15]; } },
        { "M_E1_l12", "0.9", 0.9f, [] (const M& m) { return m.stepSeq[1].stepValue[2]; } },
        { "M_E1_q0", "1", 1, [] (const M& m) { return m.stepSeq[1].stepTie[0]; } },
        { "M_E1_q9", "1", 1, [] (const M& m) { return m.stepSeq[1].stepTie[9]; } },
        { "M_E0_r4", "1", 1, [] (const M& m) { return m.stepSeq[0].stepTie[14]; } },
        { "M_E1_s2", "5", 5, [] (const M& m) { return m.stepSeq[1].stepShape[2]; } },
        { "M_E1_t5", "2", 2, [] (const M& m) { return m.stepSeq[1].stepShape[15]; } },
        { "M_I2_l0", "0.5", 0.5, [] (const M& m) { return m.gateSeq[2].stepGate[0]; } },
        { "M_I2_m5", "1", 1, [] (const M& m) { return m.gateSeq[2].stepGate[15]; } },

        // Step shapes are truncated and limited to 0..6.
        { "M_E1_s3", "9", 6, [] (const M& m) { return m.stepSeq[1].stepShape[3]; } },
        { "M_E1_s3", "-2", 0, [] (const M& m) { return m.stepSeq[1].stepShape[3]; } },
        { "M_E1_s3", "3.9", 3, [] (const M& m) { return m.stepSeq[1].stepShape[3]; } },
    });
}

// The edited end wins: d0 writes the start, e0 the end, and the other one moves only if the start
// would otherwise lie beyond the end. With 2 to 9, an end of 12.7 truncates to 12 and the start
// stays at 2, as the order still holds.
TEST (ModDataHandlerDecoding, StepRangeStaysOrderedAfterEveryChange)
{
    struct Case
    {
        int start, end;
        const char* id;
        const char* value;
        int expectedStart, expectedEnd;
    };

    const Case cases[] = {
        { 0, 8, "M_E0_d0", "10", 10, 10 },  // a start beyond the end drags the end along
        { 5, 15, "M_E0_e0", "3", 3, 3 },    // an end below the start drags the start along
        { 0, 15, "M_E0_d0", "4", 4, 15 },
        { 2, 9, "M_E0_e0", "12.7", 2, 12 },
        { 0, 15, "M_E0_e0", "20", 0, 20 },  // the model never limits; the engine does
        { 3, 15, "M_E0_d0", "-3", -3, 15 },
    };

    for (const auto& c : cases)
    {
        BoundModModel bound;
        // Written straight into the record, so that each case begins from its exact range without
        // the decoder having adjusted it.
        bound.model->stepSeq[0].rangeStart = c.start;
        bound.model->stepSeq[0].rangeEnd = c.end;
        bound.set (c.id, c.value);
        EXPECT_EQ (bound.model->stepSeq[0].rangeStart, c.expectedStart) << c.id << " = " << c.value;
        EXPECT_EQ (bound.model->stepSeq[0].rangeEnd, c.expectedEnd) << c.id << " = " << c.value;
    }
}

// Covers ids that have no target. Records exist for unit digits 0 to 4 or 0 to 8, step values up
// to index 15 and ties up to 14: M_E0_m6 would be step 16 and M_E0_r5 tie 15, each one past the
// end.
TEST (ModDataHandlerDecoding, IdsBeyondTheRecordsOrOutsideTheGrammarChangeNothing)
{
    // Unit digits and step indices beyond the arrays can come from a foreign or damaged file;
    // the model must ignore them. Every byte of the model is compared, so a stray write
    // anywhere shows, not only in the addressed record.
    const char* ignored[] = {
        "M_B7_a0", "M_C5_a0", "M_D9_c0", "M_E5_a0", "M_F5_c0", "M_G6_s0", "M_I5_l0", "M_J9_a0",
        "M_A9_a0", "M_H9_c0", "M_H9_d0",                       // digit 9 on the nine-record arrays
        "M_E0_r5", "M_E0_r7", "M_E0_m6", "M_E0_m8", "M_E0_t9", // step indices beyond 15 / 14
        "M_I0_m6", "M_I0_m9",
        "M_G1_c0", "M_C0_h0", "M_J0_m0", "M_H5_a0", "M_H5_g0", // letters the type does not use
        "M_Z0_c0", "M_K0_a0", "viewposfactorx", "M_A3", "M_", "x"
    };

    for (const auto* id : ignored)
    {
        BoundModModel bound;
        // The bipolar flags are up on a new model. Once lowered, a flag raised by an ignored id
        // changes a byte and is caught.
        bound.lowerFlags();
        // paramChanged is the exception, as a tree change raises it whether the id is known or
        // not. Raising it before the snapshot keeps that write from counting as a difference.
        bound.model->paramChanged = true;
        // Snapshot and comparison use the same object, so pointers and padding that differ between
        // two models do not matter.
        const auto before = qotest::bytesOf (*bound.model);

        bound.set (id, "3");
        EXPECT_EQ (qotest::bytesOf (*bound.model), before) << id;
    }
}

// The flag does not depend on the id being known: viewposfactorx and x reach no record and still
// count as a change.
TEST (ModDataHandlerDecoding, ChangeFlagIsRaisedForEveryTreePropertyButNotForHostMacros)
{
    for (const auto* id : { "M_A0_a0", "viewposfactorx", "M_B7_a0", "x", "M_Z0_b0" })
    {
        BoundModModel bound;
        bound.lowerFlags();
        bound.set (id, "0");
        EXPECT_TRUE (bound.model->paramChanged.load()) << id;
    }

    BoundModModel bound;
    bound.lowerFlags();
    // The host entry takes the same ids as the tree, so the knob moves, yet the flag stays down.
    bound.model->handleMacroParams ("M_H2_e0", 0.4f);
    EXPECT_FLOAT_EQ (bound.model->macros[2].knob.value, 0.4f);
    EXPECT_FALSE (bound.model->paramChanged.load()) << "host macro changes reach the host by themselves";
}

// Bipolar and rack changes each have one flag for the audio side and one for the editor. c0 raises
// the bipolar pair for types A, B, E and F, where it is the bipolar switch, but not for C, D and
// J, where it is extInput, x and source1. Macros raise the pair with d0.
TEST (ModDataHandlerDecoding, SwitchesRaiseTheirHandOverFlags)
{
    struct Case
    {
        const char* id;
        bool bipolar, bipolarForGui, rack, rackForGui;
    };

    const Case cases[] = {
        { "M_A0_c0", true, true, false, false },
        { "M_B0_c0", true, true, false, false },
        { "M_E2_c0", true, true, false, false },
        { "M_F3_c0", true, true, false, false },
        { "M_H5_d0", true, true, false, false },
        { "M_H5_h0", true, false, false, false },  // the macro mode changes the signal, not the panel
        { "M_H5_y0", false, false, false, true },  // the shown macro count relays the editor's rack
        { "M_C0_c0", false, false, false, false }, // the follower's side-chain switch
        { "M_D0_c0", false, false, false, false },
        { "M_J0_c0", false, false, false, false },
        { "M_A0_a0", false, false, false, false },
    };

    for (const auto& c : cases)
    {
        BoundModModel bound;
        // Without this the bipolar flags would still be up from construction, and the rows that
        // expect false would fail.
        bound.lowerFlags();
        bound.set (c.id, "1");
        EXPECT_EQ (bound.model->bipolarChanged.load(), c.bipolar) << c.id;
        EXPECT_EQ (bound.model->bipolarChangedForGui.load(), c.bipolarForGui) << c.id;
        EXPECT_EQ (bound.model->rackChanged.load(), c.rack) << c.id;
        EXPECT_EQ (bound.model->rackChangedForGui.load(), c.rackForGui) << c.id;
    }
}

// Sends three ids that are stored and one past the nine macro records; the ignored one must not
// allocate either.
TEST (ModDataHandlerDecoding, HostMacroEntryStoresWithoutAllocating)
{
    // The host may deliver macro parameters on its audio thread.
    BoundModModel bound;
    bound.lowerFlags();
    // Built before the counter starts, because creating a juce::String from text allocates.
    const juce::String knob ("M_H6_e0"), button ("M_H1_f0"), bipolar ("M_H5_d0"), beyond ("M_H9_d0");

    {
        qotest::AllocationCounter counter;
        bound.model->handleMacroParams (knob, 0.8f);
        bound.model->handleMacroParams (button, 1.0f);
        bound.model->handleMacroParams (bipolar, 1.0f);
        bound.model->handleMacroParams (beyond, 1.0f);
        // Read before the checks below, since a failing check builds a message and could add
        // allocations of its own.
        EXPECT_EQ (counter.getCount(), 0u);
    }

    EXPECT_FLOAT_EQ (bound.model->macros[6].knob.value, 0.8f);
    EXPECT_FLOAT_EQ (bound.model->macros[1].button.value, 1.0f);
    EXPECT_TRUE (bound.model->macros[5].bipolar);
    EXPECT_TRUE (bound.model->bipolarChanged.load());
    EXPECT_TRUE (bound.model->bipolarChangedForGui.load());
    // M_H9_d0 would be one past macros[8]. The last record must not take the value instead, as it
    // would if the digit were limited to the array.
    EXPECT_FALSE (bound.model->macros[8].bipolar);
}

// The rack has a single power flag, so the digits in M_Z7_a0 and M_Z0_a9 make no difference. Power
// starts on, hence off is written first; writing on first would pass even if nothing were stored.
TEST (ModDataHandlerDecoding, RackPowerIgnoresUnitAndSlotDigits)
{
    BoundModModel bound;
    // Rack properties sit on the root of the tree and unit properties on a child, hence setRoot
    // and not set.
    bound.setRoot ("M_Z7_a0", "0");
    EXPECT_FALSE (bound.model->rackPower);
    bound.setRoot ("M_Z0_a9", "1");
    EXPECT_TRUE (bound.model->rackPower);
}

// Removing a property notifies the tree's listeners like a change, and the value they then read is
// a void var, which decodes as 0 or as an empty order. The field therefore goes to zero and not
// back to its default: power starts true and ends false.
TEST (ModDataHandlerDecoding, RemovedPropertyReadsAsZero)
{
    BoundModModel bound;
    // The property has to exist first, because removing one that was never set sends no
    // notification.
    bound.set ("M_A2_a0", "1");
    bound.unit.removeProperty ("M_A2_a0", nullptr);
    EXPECT_FALSE (bound.model->lfo[2].power);

    // Tokens 10 and 20 give 10 / 10 - 1 = 0 and 20 / 10 - 1 = 1. getRackOrder returns the ids
    // without their flags.
    bound.setRoot ("M_Z0_b0", "MOD:10 20");
    EXPECT_EQ (bound.model->getRackOrder(), (std::vector<int> { 0, 1 }));
    bound.root.removeProperty ("M_Z0_b0", nullptr);
    EXPECT_TRUE (bound.model->getRackOrder().empty());
}
