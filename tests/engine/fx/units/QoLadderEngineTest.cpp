/*
 * Runs the ladder filter unit in the rack's harness and checks its sound, its state and the
 * response curve it posts for display. A typical test writes controls into the shared record, runs
 * silence or a signal so that the unit picks them up, then reads the engine, the output or the
 * posted coefficients. Glides and ramps advance as blocks run, so block sizes and counts are part
 * of the expected values. The last two tests go through syncOwnParts, which hands the curve to the
 * record and does so even when no block has run.
 */
#include "engine/fx/FxRackTestSupport.h"
#include "engine/fx/units/QoLadderEngine.h"
#include "dsp/filters/FilterTestSupport.h"
#include "dsp/filters/QoCutoffGlide.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace ladderunittest
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId ladderId = 16;
constexpr int gateTrack = 2;

// ladder() relies on ladderId building a QoLadderEngine, so the id and the cast must change
// together.
struct LadderRig : UnitHarness
{
    explicit LadderRig (double rate = fxracktest::sampleRate) : UnitHarness (ladderId, rate) {}

    QoLadderEngine& ladder() { return *dynamic_cast<QoLadderEngine*> (unit.get()); }
    LadderData& record() { return models.fx.ladder; }

    /** Gates the unit on its track with the gate closed: the copy alone comes out once faded. */
    void closeGate()
    {
        // The record counts tracks from one while trackGates is indexed from zero: track 2 is
        // gated by entry 1.
        record().ctrlSeqTrack = gateTrack;
        models.seq.power = true;
        models.seq.trackGates[gateTrack - 1].store ({ false, -1 });
    }

    // The block size matters to tests that count steps: 1280 samples in blocks of 64 advance a
    // per-block ramp 20 times.
    void runSilence (int n, int blockSize = fxracktest::maxBlock)
    {
        StereoSignal silence (n);
        run (silence, blockSize);
    }
};

TEST (QoLadderEngine, ModesMapToTheTwentyFourDbResponses)
{
    using Ladder = QoLadderFilter<float>;
    struct Row
    {
        int mode, ladderMode;
    };
    const Row rows[] = { { 0, Ladder::LPF24 }, { 1, Ladder::BPF24 }, { 2, Ladder::HPF24 } };

    LadderRig rig;
    // One rig serves all rows, so the second and third are real mode changes on a running unit.
    for (const auto& row : rows)
    {
        rig.record().filterMode = row.mode;
        rig.runSilence (64);
        EXPECT_EQ (rig.ladder().getLadder().getMode(), row.ladderMode) << row.mode;
        EXPECT_EQ (QoLadderEngine::ladderModeFor (row.mode), row.ladderMode);
    }

    // The rows above end in mode 2, so an unknown mode, for which ladderModeFor gives -1, has to
    // leave HPF24 in place.
    for (const int bad : { 3, -1, 99 })
    {
        rig.record().filterMode = bad;
        rig.runSilence (64);
        EXPECT_EQ (rig.ladder().getLadder().getMode(), Ladder::HPF24) << "left as it was: " << bad;
        EXPECT_EQ (QoLadderEngine::ladderModeFor (bad), -1);
    }
}

TEST (QoLadderEngine, AModeChangeClearsTheLadderOnceAndOnlyThen)
{
    // A resonant low-pass rings after a noise burst; the ring goes on while the mode stays and
    // stops at once when the mode changes (only the down-sampler's short tail remains).
    std::array<double, 2> tailEnergy {};
    for (const bool change : { false, true })
    {
        LadderRig rig;
        rig.record().cutoff.value = 0.4f;
        rig.record().resonance.value = 0.95f;
        rig.record().smooth = 0.0f;
        // These 0.2 s let the cutoff glide reach its target before the burst, so that both passes
        // ring at the same frequency.
        rig.runSilence (8820);

        StereoSignal burst (2048);
        // The fixed seed gives both passes the same noise, which leaves the mode change as the
        // only difference between the two energies.
        juce::Random random (3);
        for (auto& s : burst.left)
            s = random.nextFloat() - 0.5f;
        burst.right = burst.left;
        rig.run (burst);
        StereoSignal gap (4096); // lets the up-sampler's own tail die away
        rig.run (gap);

        if (change)
            rig.record().filterMode = 2;
        StereoSignal tail (2048);
        rig.run (tail);
        // Skipping 256 samples keeps the down-sampler's tail out of the sum; it would otherwise
        // count against the 1e-12 limit.
        for (size_t i = 256; i < tail.left.size(); ++i)
            tailEnergy[change ? 1 : 0] += (double) tail.left[i] * tail.left[i];
    }
    EXPECT_GT (tailEnergy[0], 1.0e-3) << "unchanged: the ladder keeps ringing";
    EXPECT_LT (tailEnergy[1], 1.0e-12) << "changed: the state was cleared";
}

TEST (QoLadderEngine, CutoffGlidesHalfWayInSevenOrEightyThreeSubBlocks)
{
    // Per 64-sample sub-block of the 2x signal (32 host samples) the glide closes a share
    // k = ln 2 / (88200 · τ) of the distance, τ = 0.000078 · (1 + s + … + s^11) + 0.000002 s.
    struct Row
    {
        float smooth;
        int halfWaySubBlocks;
    };
    const Row rows[] = { { 0.0f, 7 }, { 1.0f, 83 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "smooth " << row.smooth);
        LadderRig rig;
        rig.record().smooth = row.smooth;
        rig.record().cutoff.value = 1.0f;
        const auto k = QoCutoffGlide::coefficient (std::clamp (row.smooth, 0.0000001f, 0.9999999f), 88200.0f);
        const auto target = 0.999999;

        // The glide of a new unit starts at 0, which is 20 Hz. No block may run before the loop,
        // or the count of sub-blocks would be off.
        double expected = 0.0;
        int halfWay = 0;
        for (int subBlock = 1; subBlock <= 100; ++subBlock)
        {
            // A block of 32 host samples is exactly one sub-block, so the engine and the expected
            // value advance together.
            rig.runSilence (32, 32);
            expected += (target - expected) * k;
            ASSERT_NEAR (rig.ladder().getGlidePosition(), expected, 1.0e-5) << subBlock;
            // The position is logarithmic in frequency: half way, at 0.5, the cutoff is 20 ·
            // √1100, about 663 Hz.
            ASSERT_NEAR (rig.ladder().getLadder().cutoff, 20.0 * std::pow (1100.0, expected), 20.0 * std::pow (1100.0, expected) * 1.0e-4)
                << subBlock;
            if (halfWay == 0 && rig.ladder().getGlidePosition() >= 0.5f * (float) target)
                halfWay = subBlock;
        }
        EXPECT_EQ (halfWay, row.halfWaySubBlocks);
        EXPECT_FLOAT_EQ (rig.ladder().getGlideCoefficient(), k);
    }
}

TEST (QoLadderEngine, DriveRestartsFromOneAfterResetAndRampsPerBlock)
{
    // Drive 1 + 4v over floor (0.0002 · rate) blocks: 8 at 44.1 kHz; the bottom of the control
    // (held at 0.00001) gives 1.00004.
    LadderRig rig;
    rig.record().drive.value = 0.0f;
    // Twenty blocks outlast the ramp of 8, so the drive has settled when it is read.
    rig.runSilence (64 * 20, 64);
    EXPECT_FLOAT_EQ (rig.ladder().getDrive(), 1.00004f);

    rig.record().drive.value = 1.0f;
    rig.runSilence (64 * 20, 64);
    // The drive stands near 5 here. Reset puts it back to 1 without touching the control, so the
    // ramp to the top starts over.
    rig.ladder().reset();
    const auto top = 1.0f + 4.0f * 0.999999f;
    for (int block = 1; block <= 10; ++block)
    {
        // Each call is one block and so one ramp step: the drive reads about 1.5 after the first,
        // 3 after the fourth, and stays near 5 from the eighth on.
        rig.runSilence (64, 64);
        EXPECT_NEAR (rig.ladder().getDrive(), 1.0f + (top - 1.0f) * (float) std::min (block, 8) / 8.0f, 1.0e-5f) << block;
    }
}

TEST (QoLadderEngine, GateCopyIsDelayedByTheOversamplerOnlyWhileOn)
{
    // Gate closed and ramps settled, the copy alone comes out: while the unit is on, the input
    // delayed by the oversampler's exact latency (linear interpolation); while it is off, the
    // input itself. The reported latency is the whole samples either way.
    juce::dsp::Oversampling<float> reference (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    // The reference keeps its fractional latency, as the last argument turns integer latency off.
    // It has to be set up like the unit's own oversampler, or the expected delay below no longer
    // fits.
    const auto latency = (double) reference.getLatencyInSamples();
    const auto whole = (int) std::floor (latency);
    const auto fraction = (float) (latency - whole);
    ASSERT_GT (latency, 0.0);

    for (const bool power : { true, false })
    {
        SCOPED_TRACE (power ? "on" : "off");
        LadderRig rig;
        rig.record().power = power;
        rig.closeGate();
        rig.runSilence (4410);
        EXPECT_EQ (rig.unit->getNumLatency(), whole);

        // Different frequencies and levels on the two channels would reveal a swap or a mix
        // between them.
        auto signal = StereoSignal::sines (4096, 440.0, 0.5f, 1000.0, 0.25f);
        const auto input = signal;
        rig.run (signal);

        // Starts at whole + 1 because the interpolation reads the input at i - whole - 1, which
        // must not fall below 0.
        for (int i = whole + 1; i < 4096; ++i)
        {
            const auto delayed = [&] (const std::vector<float>& x)
            {
                const auto a = x[(size_t) (i - whole)], b = x[(size_t) (i - whole - 1)];
                // Here b is one sample older than a: a fraction of 0.25 gives 0.75 a + 0.25 b.
                return power ? a + fraction * (b - a) : x[(size_t) i];
            };
            ASSERT_NEAR (signal.left[(size_t) i], delayed (input.left), 1.0e-6f) << i;
            ASSERT_NEAR (signal.right[(size_t) i], delayed (input.right), 1.0e-6f) << i;
        }
    }
}

TEST (QoLadderEngine, DisplayDrawsEachModeAtTheCutoffWithItsQ)
{
    // Low-pass and high-pass come from JUCE's designs, the band-pass from the cookbook with
    // constant skirt gain: all three pass Q at the cutoff, 20 · 1100^c Hz.
    struct Row
    {
        int mode;
        float cutoff, resonance;
        double atDc, atNyquist;
    };
    const Row rows[] = { { 0, 0.5f, 0.0f, 1.0, 0.0 }, { 1, 0.6f, 0.5f, 0.0, 0.0 }, { 2, 0.4f, 1.0f, 0.0, 1.0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "mode " << row.mode);
        LadderRig rig;
        rig.record().filterMode = row.mode;
        rig.record().cutoff.value = row.cutoff;
        rig.record().resonance.value = row.resonance;
        // Two sub-blocks are too few for the glide to arrive, so the curve has to follow the knob
        // and not the gliding cutoff.
        rig.runSilence (64);

        LadderDisplayCoefs c {};
        ASSERT_TRUE (rig.ladder().getDisplay().takeShown (c));
        // The coefficients are stored as b0, b1, b2, a0, a1, a2 and are not normalised, hence the
        // division by a0.
        const auto a0 = (double) c[3];
        const auto at = [&] (double f)
        { return std::abs (filtertest::biquadResponse (c[0] / a0, c[1] / a0, c[2] / a0, c[4] / a0, c[5] / a0, f, 44100.0)); };

        const auto r = std::clamp ((double) row.resonance, 0.00001, 0.999999);
        // Q runs from 0.707 at resonance 0 to 8 at the top; resonance 0.5 gives about 2.56.
        const auto q = 0.707 + 7.293 * (3.0 * std::pow (r, 3.2) - 2.0 * std::pow (r, 4.8));
        const auto fc = 20.0 * std::pow (1100.0, (double) row.cutoff);
        EXPECT_NEAR (at (fc), q, q * 2.0e-3);
        EXPECT_NEAR (at (0.0), row.atDc, 1.0e-3);
        EXPECT_NEAR (at (22050.0), row.atNyquist, 1.0e-3);
    }
}

TEST (QoLadderEngine, DisplayIsPostedOnChangeAndAfterReset)
{
    LadderRig rig;
    auto& display = rig.ladder().getDisplay();
    rig.runSilence (64);
    EXPECT_TRUE (display.refresh()) << "the first block posts";
    rig.runSilence (64);
    EXPECT_FALSE (display.refresh()) << "nothing changed";

    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // type. The changes add up on one rig, and each must cause a post of its own.
    for (auto* change : { +[] (LadderData& r) { r.cutoff.value = 0.3f; }, +[] (LadderData& r) { r.modeB = 1; },
                          +[] (LadderData& r) { r.filterMode = 1; }, +[] (LadderData& r) { r.resonance.value = 0.4f; } })
    {
        change (rig.record());
        rig.runSilence (64);
        EXPECT_TRUE (display.refresh());
    }

    rig.ladder().reset();
    rig.runSilence (64);
    EXPECT_TRUE (display.refresh()) << "a reset asks for a refresh";
}

TEST (QoLadderEngine, ProcessAndResetAllocateNothing)
{
    LadderRig rig;
    rig.closeGate();
    StereoSignal signal (fxracktest::maxBlock);
    juce::Random random (5);
    for (auto& s : signal.left)
        s = 2.0f * random.nextFloat() - 1.0f;
    signal.right = signal.left;

    // Counting starts after the rig and the signal have been built, so their allocations stay out
    // of it.
    qotest::AllocationCounter counter;
    for (int i = 0; i < 24; ++i)
    {
        // The divisors differ so that modes, power and gate meet in changing combinations; i % 4
        // also yields 3, which is no valid mode.
        rig.record().filterMode = i % 4;
        rig.record().power = i % 5 != 0;
        rig.record().cutoff.value = 0.04f * (float) i;
        rig.models.seq.trackGates[gateTrack - 1].store ({ i % 2 == 0, 50 });
        rig.run (signal);
    }
    rig.unit->reset();
    EXPECT_EQ (counter.getCount(), 0u);
}
} // namespace ladderunittest

TEST (QoLadderEngine, RackSyncLeavesTheDisplayResponseInTheUnitRecord)
{
    ladderunittest::LadderRig rig;
    // Cleared first, so that a true flag afterwards can only come from this sync.
    rig.record().dispChanged = false;
    rig.record().cutoff.value = 0.4f;
    rig.runSilence (64);
    EXPECT_FALSE (rig.ladder().syncOwnParts());
    EXPECT_TRUE (rig.record().dispChanged.load());
    // Takes in anything still waiting, so the comparison is with the newest posted curve.
    rig.ladder().getDisplay().refresh();
    EXPECT_EQ (rig.record().dispCoefs, rig.ladder().getDisplay().getShown());
}

TEST (QoLadderEngine, TheDisplayFollowsTheControlsWhileNoAudioRuns)
{
    // At resonance 0 the stand-in's Q is 0.707: the low-pass passes it at 20 · 1100^c Hz.
    ladderunittest::LadderRig rig;
    auto& record = rig.record();
    const auto corner = [&record] (float cutoff)
    {
        const auto& c = record.dispCoefs;
        const auto a0 = (double) c[3];
        return std::abs (filtertest::biquadResponse (c[0] / a0, c[1] / a0, c[2] / a0, c[4] / a0, c[5] / a0,
                                                     20.0 * std::pow (1100.0, (double) cutoff), 44100.0));
    };

    record.cutoff.value = 0.5f;
    EXPECT_FALSE (rig.ladder().syncOwnParts());
    ASSERT_TRUE (record.dispChanged.load()) << "a new unit shows its curve before any block";
    EXPECT_NEAR (corner (0.5f), 0.707, 2.0e-3);

    rig.runSilence (64); // posts cutoff 0.5
    record.cutoff.value = 0.7f;
    // No block has run since the knob moved, so the posted curve is still that of 0.5. It would
    // read about 0.06 at the new cutoff of 2.7 kHz, not 0.707.
    rig.ladder().syncOwnParts();
    EXPECT_NEAR (corner (0.7f), 0.707, 2.0e-3) << "not the setting the knob has left";
}
