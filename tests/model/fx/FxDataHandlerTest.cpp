/*
 * Checks how FxDataHandler turns property changes on a JUCE value tree into fields of its effect
 * records. A test either writes to a tree the model is bound to, where the listener call updates
 * the model before setProperty returns, or hands a whole tree to loadStatesFromVt for a replay.
 * Property names choose the target by family letter, unit digit and field letter, so tables of
 * names and values drive the checks. The table from allRecordCases supplies the construction
 * values against which an ignored write is judged.
 */
#include "FxModelTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

namespace fxtest
{
/** Every unit record and the rack-level fields still hold their construction values. */
void expectUntouched (const FxDataHandler& model)
{
    // No record has a field with the letter '\0', so passing it as the letter to skip leaves every
    // listed field checked.
    for (const auto& c : allRecordCases())
        c.expectInitial (model, '\0');
    EXPECT_TRUE (model.rackOn);
    EXPECT_EQ (model.mainFilterTrack, 0);
}

TEST (FxDataHandler, RackFieldsAndDisplayFieldsStartAtTheirConstructionValues)
{
    FxDataHandler model;

    EXPECT_TRUE (model.rackOn);
    EXPECT_EQ (model.mainFilterTrack, 0);
    EXPECT_FALSE (model.ctrlSeqPower);
    EXPECT_TRUE (model.rackChanged.load()) << "the rack's first block builds the (empty) rack";
    EXPECT_TRUE (model.getRackOrder().empty());
    EXPECT_FLOAT_EQ (model.hostBpm, 120.0f);
    EXPECT_FLOAT_EQ (model.hostBpmInv, 1.0f / 120.0f);
    EXPECT_FALSE (model.paramChanged.load());

    const std::array<float, 6> filterCoefs { 0.4012064f, 0.8024128f, 0.4012064f, 0.7850534f, -0.1802278f, 0.0f };
    EXPECT_EQ (model.biquad.dispCoefs, filterCoefs);
    EXPECT_EQ (model.ladder.dispCoefs, filterCoefs);
    EXPECT_FALSE (model.biquad.dispChanged.load());
    EXPECT_FALSE (model.ladder.dispChanged.load());
    EXPECT_TRUE (model.filterDl.dispChanged.load());
    EXPECT_FALSE (model.trePan.dispTrigger.load());
    EXPECT_FALSE (model.lofi.dispChanged.load());
    EXPECT_EQ (model.lofi.dispRate.load(), 44100);
    EXPECT_EQ (model.lofi.dispLevels.load(), -1);
    EXPECT_FLOAT_EQ (model.wavefolder.dispDrive.load(), 0.0f);
    EXPECT_FALSE (model.threeBandEq.dispChanged.load());
    EXPECT_FALSE (model.tiltEq.dispChanged.load());

    // The vector starts with one level in it, so finding it empty shows that takeLevels replaces
    // old content even when there is nothing to hand over.
    std::vector<float> levels { 1.0f };
    model.comp.takeLevels (levels);
    EXPECT_TRUE (levels.empty());
    model.gate.takeLevels (levels);
    EXPECT_TRUE (levels.empty());
    EXPECT_FLOAT_EQ (model.comp.dispGain.load(), 0.0f);
}

// Each row is one write to a freshly bound model, with a probe for its result. Names that match no
// field must leave the records as constructed, while a unit character that is no digit selects the
// family's first unit: F_CX_c0 lands in chorus and F_B-_a0 in smpDl.
TEST (FxDataHandler, DispatchLooksAtFamilyUnitAndFieldCharacters)
{
    using Probe = std::function<void (const FxDataHandler&)>;
    const Probe ignored = [] (const FxDataHandler& m) { expectUntouched (m); };

    struct Case
    {
        const char* name;
        juce::var value;
        Probe expect;
    };

    // Conversion follows the type of the target field: 2.9 under letter j becomes 2 in the
    // phaser's integer stages but stays 2.9 in the flanger's hpCutoff. Integers are cut towards
    // zero, numbers beyond the int range end at its nearest limit, and a nan source reads as 0.
    // Text counts by its number, so "7.9" gives track 7.
    const Case cases[] {
        { "viewposfactorx", 1.0, ignored },
        { "F_C9_c0", 0.9, ignored },         // unit digit beyond the chorus family
        { "F_B6_a0", 0.0, ignored },         // past the six delays
        { "F_E6_a0", 0.0, ignored },         // past the ring modulator
        { "F_K0_a0", 0.0, ignored },         // no family K
        { "F_A0_a0", 0.0, ignored },
        { "f_c0_c0", 0.9, ignored },         // family letters are upper case
        { "F_C", 0.9, ignored },             // too short for a field letter
        { "F_Z0_c0", 0.0, ignored },         // a rack letter with no meaning
        { "A0_z0", 1.0, ignored },           // the main filter's minimised state
        { "F_E5_b0", 1.0, ignored },
        { "F_I3_0", 3.0, ignored },          // the scope has no sequencer track
        { "F_CX_c0", 0.9, [] (const FxDataHandler& m) { EXPECT_FLOAT_EQ (m.chorus.rate.value, 0.9f); } },
        { "F_B-_a0", 0.0, [] (const FxDataHandler& m) { EXPECT_FALSE (m.smpDl.power); } },
        { "F_E5_0", 4.0, [] (const FxDataHandler& m) { EXPECT_EQ (m.ringMod.ctrlSeqTrack, 4); } },
        { "F_I3_c0", 1.9, [] (const FxDataHandler& m) { EXPECT_EQ (m.scope.source, 1); } },
        { "F_F0_c0", -7.0, [] (const FxDataHandler& m) { EXPECT_FLOAT_EQ (m.pchShifter.semitones.value, -7.0f); } },
        { "F_C5_j0", 2.9, [] (const FxDataHandler& m) { EXPECT_EQ (m.phaser.stages, 2); } },
        { "F_C3_j0", 2.9, [] (const FxDataHandler& m) { EXPECT_FLOAT_EQ (m.flanger.hpCutoff, 2.9f); } },
        { "F_B1_y0", 1.0, [] (const FxDataHandler& m) { EXPECT_EQ (m.grnDl.grainPlace, 1); } },
        { "F_B0_y0", 1.0, ignored },         // the simple delay has no own letters
        { "F_B5_t0", 0.0, ignored },
        { "F_B2_p0", 48.0, [] (const FxDataHandler& m) { EXPECT_FLOAT_EQ (m.resoDl.resoNote.value, 48.0f); } },
        { "F_H1_m0", 2.0, [] (const FxDataHandler& m) { EXPECT_EQ (m.modVerb.modMode, 2); } },
        { "F_H0_m0", 2.0, ignored },
        { "F_H2_p3", 5.0, [] (const FxDataHandler& m) { EXPECT_EQ (m.tremVerb.syncDivision.modSrcB, 5); } },
        { "F_J2_e1", 3.0, [] (const FxDataHandler& m) { EXPECT_EQ (m.rpt.trigger.modSrcA, 3); } },
        { "F_Z0_a0", 0.5, [] (const FxDataHandler& m) { EXPECT_FALSE (m.rackOn); } },
        { "F_Z7_a3", 0.0, [] (const FxDataHandler& m) { EXPECT_FALSE (m.rackOn); } }, // unit and slot not looked at
        { "A0_0", 3.0, [] (const FxDataHandler& m) { EXPECT_EQ (m.mainFilterTrack, 3); } },
        { "A0_0", "7.9", [] (const FxDataHandler& m) { EXPECT_EQ (m.mainFilterTrack, 7); } },
        { "F_C0_i0", "1e300", [] (const FxDataHandler& m) { EXPECT_EQ (m.chorus.waveform, std::numeric_limits<int>::max()); } },
        { "F_C0_i0", -1.0e12, [] (const FxDataHandler& m) { EXPECT_EQ (m.chorus.waveform, std::numeric_limits<int>::min()); } },
        { "F_C0_c1", "nan", [] (const FxDataHandler& m) { EXPECT_EQ (m.chorus.rate.modSrcA, 0); } },
    };

    for (const auto& c : cases)
    {
        BoundModel bound;
        // Binding must leave the flag down; otherwise the check after the write would pass without
        // the write having raised it.
        ASSERT_FALSE (bound.model.paramChanged.load());
        bound.fxTree.setProperty (c.name, c.value, nullptr);
        SCOPED_TRACE (juce::String (c.name) + " = " + c.value.toString());
        EXPECT_TRUE (bound.model.paramChanged.load()) << "every property raises the changed flag";
        c.expect (bound.model);
    }
}

// A switch is on only for values above 0.5, so 0.5 itself is off and 0.51 is on, whether it
// arrives as a number, a bool or text. The expected results alternate, starting with off against a
// construction value of on, so each row has to change both fields to pass.
TEST (FxDataHandler, RackSwitchAndPowerAcceptNumbersInAnyForm)
{
    BoundModel bound;
    auto& m = bound.model;
    auto unit = bound.fxTree.getOrCreateChildWithName ("F_C0_", nullptr);

    const std::pair<juce::var, bool> cases[] { { 0.5, false }, { 0.51, true }, { 0, false }, { "1", true },
                                               { false, false }, { true, true }, { "0.5", false }, { 1.0, true } };
    for (const auto& [value, on] : cases)
    {
        bound.fxTree.setProperty ("F_Z0_a0", value, nullptr);
        unit.setProperty ("F_C0_a0", value, nullptr);
        EXPECT_EQ (m.rackOn, on) << value.toString();
        EXPECT_EQ (m.chorus.power, on) << value.toString();
    }
}

// The root and the child hold the same property name with different values, 0.1 and 0.2. Reading
// the name from the root on a child's change would give 0.1, so 0.2 shows that the value comes
// from the changed tree.
TEST (FxDataHandler, UnitPropertiesAreReadFromTheTreeTheyChangeIn)
{
    BoundModel bound;
    auto unit = bound.fxTree.getOrCreateChildWithName ("F_D2_", nullptr);
    bound.fxTree.setProperty ("F_D2_c0", 0.1, nullptr);
    unit.setProperty ("F_D2_c0", 0.2, nullptr);
    EXPECT_FLOAT_EQ (bound.model.threeBandEq.freq1.value, 0.2f);

    // A replay of a unit tree hands that tree to the dispatcher as well.
    bound.model.loadStatesFromVt (bound.fxTree);
    EXPECT_FLOAT_EQ (bound.model.threeBandEq.freq1.value, 0.2f) << "children replay after their parent";
}

// Each node writes the chorus rate, so the last node visited decides it. The order root, a, b, c
// ends on 0.4, where a breadth-first walk would end on b with 0.3. The delay is set in b alone and
// shows that the grandchild is reached.
TEST (FxDataHandler, ReplayGoesParentsFirstThenChildrenDepthFirst)
{
    juce::ValueTree root ("fxmain"), first ("a"), grandchild ("b"), second ("c");
    root.setProperty ("F_C0_c0", 0.1, nullptr);
    first.setProperty ("F_C0_c0", 0.2, nullptr);
    grandchild.setProperty ("F_C0_c0", 0.3, nullptr);
    grandchild.setProperty ("F_C0_d0", 0.3, nullptr);
    second.setProperty ("F_C0_c0", 0.4, nullptr);
    first.appendChild (grandchild, nullptr);
    root.appendChild (first, nullptr);
    root.appendChild (second, nullptr);

    FxDataHandler model;
    model.loadStatesFromVt (root);
    EXPECT_FLOAT_EQ (model.chorus.rate.value, 0.4f);
    EXPECT_FLOAT_EQ (model.chorus.delay.value, 0.3f);

    root.removeChild (second, nullptr);
    model.loadStatesFromVt (root);
    EXPECT_FLOAT_EQ (model.chorus.rate.value, 0.3f);
}

// The expected numbers fit each token divided by ten, less one: 330 gives 33 - 1 = 32 and 211
// gives 21 - 1 = 20. In "FX:10 20 21" the last token gives 1 again and adds no second entry, and a
// double space adds none either.
TEST (FxDataHandler, RackOrderIsParsedOnBindingAndOnEveryChangeOfItsText)
{
    juce::ValueTree fxTree ("fxmain");
    fxTree.setProperty ("F_Z0_b0", "FX:10 330", nullptr);

    FxDataHandler model;
    model.rackChanged = false;
    model.bindToFxTree (fxTree);
    EXPECT_TRUE (model.rackChanged.exchange (false));
    EXPECT_EQ (asVector (model.getRackOrder()), (std::vector<int> { 0, 32 }));

    const std::pair<const char*, std::vector<int>> texts[] {
        { "FX:10 330 211 20", { 0, 32, 20, 1 } },
        { "FX:10 20 21", { 0, 1 } },
        { "FX:", {} },
        { "FX:10  20", { 0, 1 } },
        { "", {} }, // re-read from the tree, which holds the empty text
    };

    for (const auto& [text, expected] : texts)
    {
        fxTree.setProperty ("F_Z0_b0", text, nullptr);
        EXPECT_TRUE (model.rackChanged.exchange (false)) << '"' << text << '"';
        EXPECT_EQ (asVector (model.getRackOrder()), expected) << '"' << text << '"';
    }

    fxTree.setProperty ("F_Z0_b0", "FX:10 20", nullptr);
    fxTree.removeProperty ("F_Z0_b0", nullptr);
    EXPECT_TRUE (model.getRackOrder().empty()) << "a removed rack text empties the rack";

    // A loaded state replays the text through the same road.
    model.rackChanged = false;
    // Leaving the model out of the notification keeps the tree ahead of it, so the later change
    // can only come from the replay.
    fxTree.setPropertyExcludingListener (&model, "F_Z0_b0", "FX:20 10", nullptr);
    EXPECT_FALSE (model.rackChanged.load());
    model.loadStatesFromVt (fxTree);
    EXPECT_TRUE (model.rackChanged.load());
    EXPECT_EQ (asVector (model.getRackOrder()), (std::vector<int> { 1, 0 }));
}

// The tempo is stored as given, but its inverse is taken from at least 10 bpm: 5 and 0 both give 1
// / 10 = 0.1, which also keeps a tempo of zero from dividing by zero.
TEST (FxDataHandler, HostTempoAndItsBoundedInverse)
{
    const std::pair<float, float> cases[] { { 140.0f, 1.0f / 140.0f }, { 10.0f, 0.1f }, { 5.0f, 0.1f }, { 0.0f, 0.1f }, { 300.0f, 1.0f / 300.0f } };

    FxDataHandler model;
    for (const auto& [bpm, inverse] : cases)
    {
        qotest::AllocationCounter counter;
        model.setHostBpm (bpm);
        EXPECT_EQ (counter.getCount(), 0u) << "written from the audio callback";
        EXPECT_FLOAT_EQ (model.hostBpm, bpm);
        EXPECT_FLOAT_EQ (model.hostBpmInv, inverse) << bpm;
    }
}
} // namespace fxtest
