/*
 * Two small units derived from the effect base class make its shared services visible from
 * outside. GateProbe takes the gating road: beginGate splits the block into a faded input and a
 * copy, the unit replaces its input with a constant, and the copy is added back at the end.
 * MixProbe takes the power road, where a dry/wet mixer fades the unit out and in. The fixture owns
 * the models and the scratch memory, lends that memory before prepare, and feeds constant input,
 * so that samples read directly as gains. Gains ramp, so most checks first run blocks until they
 * settle.
 */
#include "engine/fx/QoFxEngineBase.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fxbasetest
{
// Longer than the longest gate fade tested, 705 samples at 88.2 kHz, so a fade that starts early
// completes within one block.
constexpr int maxBlock = 1024;
// Counted from 1; its gate lives in slot 2 of the sequencer's array.
constexpr int gatedTrack = 3;

/** A unit whose effect replaces its input with a constant tail, recording the input it was
    given; it follows the gating road with a chosen power rule. */
class GateProbe : public QoFxEngineBase
{
public:
    GateProbe (FxDataHandler& fx, ModDataHandler& mod, GateCtrlSeqData& seq)
        : QoFxEngineBase (34, fx, mod, seq)
    {
    }

    void prepare (const juce::dsp::ProcessSpec& newSpec) override
    {
        // Has to precede prepareSliders, which takes no argument and derives the ramp lengths from
        // the sample rate handed over here.
        QoFxEngineBase::prepare (newSpec);
        prepareSliders();
        seenInput.setSize ((int) newSpec.numChannels, (int) newSpec.maximumBlockSize);
        copyDelay.prepare (newSpec);
        copyDelay.setDelay (copyLatency);
        prepared = true;
    }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        auto block = context.getOutputBlock();
        // beginGate works on the block in place: afterwards the block holds the input the unit
        // should hear, and the part that bypasses the unit is kept aside.
        gated = beginGate (block, track, gatePower, powerOn);
        const auto addCopy = delayGateCopy (copyDelay, block, gated, copyLatency > 0.0f);
        // Recorded after the gate has scaled the block and before the fill overwrites it; at any
        // other place the tests would not see the unit's real input.
        juce::dsp::AudioBlock<float> (seenInput).copyFrom (block);
        block.fill (tail);
        if (addCopy)
            endGate (block);
    }

    // These two lift values of the base class into public view for the tests.
    int getDisplayInterval() const noexcept { return displayInterval; }
    int getGateRampSteps() const noexcept { return gateRampSteps(); }

    int track = gatedTrack;
    GatePower gatePower = GatePower::gatedWhateverPower;
    bool powerOn = true;
    float tail = 0.0f;
    bool gated = false;
    juce::AudioBuffer<float> seenInput;
    /** A latency the copy is delayed by while gated; 0 leaves it undelayed. Set before prepare. */
    float copyLatency = 0.0f;
    GateCopyDelay copyDelay { 8 };
};

/** A unit with its own mixer: wet signal 2.0, dry its input, following the power road. */
class MixProbe : public QoFxEngineBase
{
public:
    MixProbe (FxDataHandler& fx, ModDataHandler& mod, GateCtrlSeqData& seq, juce::dsp::DryWetMixingRule rule)
        : QoFxEngineBase (20, fx, mod, seq), mixer (rule)
    {
    }

    void prepare (const juce::dsp::ProcessSpec& newSpec) override
    {
        QoFxEngineBase::prepare (newSpec);
        prepareSliders();
        mixer.prepare (newSpec);
        dryStore.setSize ((int) newSpec.numChannels, (int) newSpec.maximumBlockSize);
        // The block is a view of dryStore's memory, so the buffer gets its size first and must not
        // be resized afterwards.
        mixer.setDryBlock (juce::dsp::AudioBlock<float> (dryStore));
        prepared = true;
    }

    void reset() override
    {
        QoFxEngineBase::reset();
        mixer.reset();
        // Counts every reset, including any made during preparation, so tests compare against a
        // count taken earlier.
        ++resets;
    }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        auto block = context.getOutputBlock();
        // The unit sets its own mix only when followPower allows it. While the power is off the
        // mix is left alone, since writing 0.25 here would undo the fade to dry.
        if (followPower (powerOn, mixer, resetWhenBackOn))
            mixer.setWetMixProportion (mix);
        // Stores the dry signal before the fill destroys it.
        mixer.pushDrySamples (block);
        block.fill (2.0f);
        mixer.mixWetSamples (block);
    }

    bool wasOffFlag() const noexcept { return wasOff; }

    UnitMixer mixer;
    juce::AudioBuffer<float> dryStore;
    float mix = 0.25f;
    bool powerOn = true;
    bool resetWhenBackOn = true;
    int resets = 0;
};

struct FxBaseFixture : ::testing::Test
{
    // The tests stand outside the namespace, so these repeat its constants as members that each
    // test body can use by their short names.
    static constexpr int maxBlock = fxbasetest::maxBlock;
    static constexpr int gatedTrack = fxbasetest::gatedTrack;

    juce::dsp::ProcessSpec specAt (double rate) const { return { rate, (juce::uint32) maxBlock, 2 }; }

    void prepare (QoFxEngineBase& unit, double rate)
    {
        // The unit works in memory owned by the fixture, which outlives the units created inside
        // the test bodies.
        unit.setScratchBlocks (juce::dsp::AudioBlock<float> (work), juce::dsp::AudioBlock<float> (gateCopy));
        unit.prepare (specAt (rate));
    }

    /** Runs n samples of constant input through the unit; returns the output. */
    juce::AudioBuffer<float>& run (QoFxEngineBase& unit, int n, float input = 1.0f)
    {
        // The buffer starts at full size and keeps its storage here, so running a block allocates
        // nothing; the allocation test relies on that.
        io.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (io.getWritePointer (ch), input, n);
        juce::dsp::AudioBlock<float> block (io);
        unit.process (juce::dsp::ProcessContextReplacing<float> (block));
        // The same buffer serves every call, so a result has to be read before the next run
        // overwrites it.
        return io;
    }

    // An offset of −1 means that the change applies from the start of the block.
    void setGate (bool on, int offset) { seq.trackGates[gatedTrack - 1].store ({ on, offset }); }

    FxDataHandler fx;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::AudioBuffer<float> work { 2, maxBlock }, gateCopy { 2, maxBlock }, io { 2, maxBlock };
};
} // namespace fxbasetest

using fxbasetest::FxBaseFixture;
using fxbasetest::GateProbe;
using fxbasetest::MixProbe;

TEST_F (FxBaseFixture, SlidersTakeTheirLengthsFromTheSampleRate)
{
    struct Case
    {
        double rate;
        int displayInterval, gateSteps;
    };

    // Gate steps are the rate times 0.008, floored: 44100 gives 352.8 and so 352. The display
    // interval is 512 scaled by rate / 8000 below 8 kHz, so 4000 gives 256.
    const Case cases[] = {
        { 4000.0, 256, 32 },   // below 8 kHz the display interval shrinks in proportion
        { 8000.0, 512, 64 },
        { 44100.0, 512, 352 },
        { 48000.0, 512, 384 },
        { 88200.0, 512, 705 }, // 0.008 in single precision: 705.6 floors to 705
    };

    for (const auto& c : cases)
    {
        GateProbe unit (fx, mod, seq);
        prepare (unit, c.rate);
        EXPECT_EQ (unit.getDisplayInterval(), c.displayInterval) << c.rate;
        EXPECT_EQ (unit.getGateRampSteps(), c.gateSteps) << c.rate;
    }
}

TEST_F (FxBaseFixture, GateChangeFadesOverEightMillisecondsFromItsOffset)
{
    struct Case
    {
        double rate;
        int offset;
        int start; // first sample of the fade
    };

    // An offset of 1500 exceeds the 1024 samples of the block, so the fade starts at 1022 and only
    // its first two steps fall inside the checked block.
    const Case cases[] = {
        { 48000.0, 100, 100 },
        { 48000.0, 0, 0 },
        { 48000.0, -1, 0 },     // -1: from the block start
        { 44100.0, 1500, 1022 }, // beyond the block: held at n - 2
        { 88200.0, 37, 37 },
    };

    constexpr int n = maxBlock;
    constexpr float tail = 0.25f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, offset " << c.offset);
        GateProbe unit (fx, mod, seq);
        prepare (unit, c.rate);
        unit.tail = tail;
        seq.power = true;

        // Settle with the gate open, then close it at the offset.
        setGate (true, -1);
        // Three blocks give 3072 samples, well beyond the longest fade, so the closing starts from
        // a unit gain of 1.
        for (int i = 0; i < 3; ++i)
            run (unit, n);
        ASSERT_EQ (unit.seenInput.getSample (1, n - 1), 1.0f);

        setGate (false, c.offset);
        const auto& out = run (unit, n);
        ASSERT_TRUE (unit.gated);

        // The same single-precision 0.008 as the expected step counts. A different length would
        // shift the slope and break the sample-by-sample comparison.
        const auto steps = (double) std::floor (c.rate * (double) 0.008f);
        for (int i = 0; i < n; ++i)
        {
            // The first fade sample is already one step in. With 384 steps and offset 100, sample
            // 100 reads 1/384, sample 483 is the first at 1, and samples before 100 are clamped to
            // 0.
            const auto faded = juce::jlimit (0.0, 1.0, (i - c.start + 1) / steps);
            for (int ch = 0; ch < 2; ++ch)
            {
                // The copy rises, the unit's input falls, the unit's own output passes untouched.
                ASSERT_NEAR (out.getSample (ch, i) - tail, faded, 2e-5) << "sample " << i;
                ASSERT_NEAR (unit.seenInput.getSample (ch, i), 1.0 - faded, 2e-5) << "sample " << i;
            }
        }
    }
}

TEST_F (FxBaseFixture, GatingConditionFollowsTrackSequencerAndPowerRule)
{
    using Power = QoFxEngineBase::GatePower;
    struct Case
    {
        // gatedWhateverPower ignores the unit's power and gatedWhilePowered requires it, while
        // bypassedWhileOff takes the road whenever the power is off, even with the sequencer off
        // and no track. In that last case the input is silenced and the copy passes at full level,
        // so the output is 0.25 + 1. An open gate and no gating sound the same once settled, so
        // the gated flag is checked as well.
        Power rule;
        bool unitPower, seqPower;
        int track;
        bool gated;
        float seenInput, output; // after settling, with input 1 and tail 0.25
    };

    // Gate open on the track; settled outputs are tail + copy, the unit sees input × unit gain.
    const Case cases[] = {
        { Power::gatedWhateverPower, true, true, gatedTrack, true, 1.0f, 0.25f },
        { Power::gatedWhateverPower, false, true, gatedTrack, true, 1.0f, 0.25f },
        { Power::gatedWhateverPower, true, false, gatedTrack, false, 1.0f, 0.25f },
        { Power::gatedWhateverPower, true, true, 0, false, 1.0f, 0.25f },
        { Power::gatedWhateverPower, true, true, 17, false, 1.0f, 0.25f }, // no such track
        { Power::gatedWhilePowered, false, true, gatedTrack, false, 1.0f, 0.25f },
        { Power::gatedWhilePowered, true, true, gatedTrack, true, 1.0f, 0.25f },
        { Power::bypassedWhileOff, false, false, 0, true, 0.0f, 1.25f },   // passed around the unit
        { Power::bypassedWhileOff, false, true, gatedTrack, true, 0.0f, 1.25f },
        { Power::bypassedWhileOff, true, false, gatedTrack, false, 1.0f, 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rule " << (int) c.rule << ", power " << c.unitPower << ", sequencer "
                                         << c.seqPower << ", track " << c.track);
        GateProbe unit (fx, mod, seq);
        prepare (unit, 48000.0);
        unit.tail = 0.25f;
        unit.gatePower = c.rule;
        unit.powerOn = c.unitPower;
        unit.track = c.track;
        seq.power = c.seqPower;
        setGate (true, -1);

        // Together with the block below this is 3072 samples against a ramp of 384, so the last
        // sample is settled.
        for (int i = 0; i < 2; ++i)
            run (unit, maxBlock);
        const auto& out = run (unit, maxBlock);

        EXPECT_EQ (unit.gated, c.gated);
        EXPECT_NEAR (unit.seenInput.getSample (0, maxBlock - 1), c.seenInput, 1e-6);
        EXPECT_NEAR (out.getSample (1, maxBlock - 1), c.output, 1e-6);
    }
}

TEST_F (FxBaseFixture, TheRoadStartsFromTheUngatedUnit)
{
    using Power = QoFxEngineBase::GatePower;
    struct Case
    {
        const char* what;
        Power rule;
        bool gateOpens; // true: the unit's input stays whole; false: it fades out from whole
    };

    // Before the change the unit ran ungated (power on, or the sequencer off after a closed gate).
    const Case cases[] = {
        { "power switched off", Power::bypassedWhileOff, false },
        { "sequencer back on with the gate open", Power::gatedWhateverPower, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GateProbe unit (fx, mod, seq);
        prepare (unit, 48000.0);
        unit.gatePower = c.rule;
        seq.power = true;
        setGate (false, -1);
        // Stale gains are the trap here: if the road resumed from input 0 and copy 1, a power-off
        // would begin with silence in the unit, and an opening gate would fade in from nothing.
        // The ungated block that follows has to bring the starting point back to input 1 and copy
        // 0.
        run (unit, maxBlock); // the closed gate leaves the gains at input 0, copy 1
        seq.power = false;
        run (unit, maxBlock);
        ASSERT_FALSE (unit.gated);

        if (c.gateOpens)
        {
            seq.power = true;
            setGate (true, -1);
        }
        else
        {
            // The sequencer stays off, so the power rule alone opens the road.
            unit.powerOn = false;
        }
        run (unit, maxBlock);
        ASSERT_TRUE (unit.gated);

        const auto steps = std::floor (48000.0 * (double) 0.008f);
        for (int i = 0; i < maxBlock; i += 17)
        {
            // With an opening gate the gain is 1 from the first sample, where stale gains would
            // show 1/384. With the power off it falls from 383/384 to 0 at sample 383.
            const auto expected = c.gateOpens ? 1.0 : 1.0 - std::min (1.0, (i + 1) / steps);
            ASSERT_NEAR (unit.seenInput.getSample (0, i), expected, 2e-5) << "sample " << i;
        }
    }
}

TEST_F (FxBaseFixture, DelayedCopyLagsByTheLatencyAndStartsAfreshWhenTheRoadResumes)
{
    // A unit whose own output is silent: what comes out is the copy alone.
    GateProbe unit (fx, mod, seq);
    // Set before prepare, which passes the value on to the delay line.
    unit.copyLatency = 5.0f;
    prepare (unit, 48000.0);
    seq.power = true;
    setGate (false, -1);
    // The closed gate sends the full input into the copy, so the delay line ends up filled with
    // ones.
    for (int i = 0; i < 3; ++i)
        run (unit, maxBlock);

    // An impulse is written by hand because the run helper can only supply constant input.
    io.clear();
    io.setSample (0, 100, 1.0f);
    {
        juce::dsp::AudioBlock<float> block (io);
        unit.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    EXPECT_EQ (io.getMagnitude (0, 0, 5), 1.0f) << "the end of the previous block, 5 samples late";
    // Covers samples 5 to 104, the silence between the last delayed ones and the impulse, which
    // moves from 100 to 105.
    EXPECT_EQ (io.getMagnitude (0, 5, 100), 0.0f);
    EXPECT_EQ (io.getSample (0, 105), 1.0f);

    // The road pauses while the line still holds a full-level copy, then resumes on silence:
    // the line starts empty rather than replaying what it held.
    run (unit, maxBlock, 1.0f);
    seq.power = false;
    run (unit, maxBlock, 1.0f);
    ASSERT_FALSE (unit.gated);
    seq.power = true;
    // With silent input and a silent unit, only leftovers in the delay line could sound, and they
    // would appear in the first five samples.
    const auto& out = run (unit, maxBlock, 0.0f);
    ASSERT_TRUE (unit.gated);
    EXPECT_EQ (out.getMagnitude (0, maxBlock), 0.0f);
}

TEST_F (FxBaseFixture, ResetEndsAGateRampAndTheRoadNeverAllocates)
{
    GateProbe unit (fx, mod, seq);
    prepare (unit, 48000.0);
    seq.power = true;
    setGate (true, 10);
    {
        // Starts after prepare, so only processing and reset are counted.
        qotest::AllocationCounter counter;
        run (unit, 64);
        unit.reset();
        run (unit, 64);
        EXPECT_EQ (counter.getCount(), 0u);
    }
    EXPECT_EQ (unit.seenInput.getSample (0, 0), 1.0f) << "the ramp ended at its target";
}

TEST_F (FxBaseFixture, UnitMixerBlendsByItsRule)
{
    struct Case
    {
        juce::dsp::DryWetMixingRule rule;
        float mix;
        double output; // dry 1 × dry gain + wet 2 × wet gain
    };

    // For a mix of 0.25 the square-root rule gives 0.866 + 2 × 0.5 = 1.866, and the linear rule
    // 0.75 + 0.5 = 1.25. At 0 and 1 a single signal is left.
    const Case cases[] = {
        { juce::dsp::DryWetMixingRule::squareRoot3dB, 0.25f, std::sqrt (0.75) + 2.0 * 0.5 },
        { juce::dsp::DryWetMixingRule::squareRoot3dB, 1.0f, 2.0 },
        { juce::dsp::DryWetMixingRule::linear, 0.25f, 0.75 + 2.0 * 0.25 },
        { juce::dsp::DryWetMixingRule::linear, 0.0f, 1.0 },
    };

    for (const auto& c : cases)
    {
        MixProbe unit (fx, mod, seq, c.rule);
        prepare (unit, 48000.0);
        unit.mix = c.mix;
        // 0.05 s gain ramps: 2400 samples at 48 kHz.
        for (int i = 0; i < 3; ++i)
            run (unit, maxBlock);
        EXPECT_NEAR (run (unit, maxBlock).getSample (0, maxBlock - 1), c.output, 1e-5) << (int) c.rule << " " << c.mix;
    }
}

TEST_F (FxBaseFixture, PowerOffFadesToDryAndTheReturnResets)
{
    for (const auto resetWhenBackOn : { true, false })
    {
        MixProbe unit (fx, mod, seq, juce::dsp::DryWetMixingRule::squareRoot3dB);
        prepare (unit, 48000.0);
        unit.resetWhenBackOn = resetWhenBackOn;
        for (int i = 0; i < 3; ++i)
            run (unit, maxBlock);
        // Taken after settling, so that resets made during preparation do not count.
        const auto resetsBefore = unit.resets;

        unit.powerOn = false;
        const auto& firstOff = run (unit, maxBlock);
        EXPECT_TRUE (unit.wasOffFlag());
        // The settled mix is about 1.866, so a ramp still leaves the first sample above 1, whereas
        // a hard switch would give exactly 1.
        EXPECT_GT (firstOff.getSample (0, 0), 1.0f) << "the wet signal fades out over the mixer's ramp";
        for (int i = 0; i < 3; ++i)
            run (unit, maxBlock);
        EXPECT_NEAR (run (unit, maxBlock).getSample (0, maxBlock - 1), 1.0, 1e-6) << "only the dry signal passes";
        EXPECT_EQ (unit.resets, resetsBefore);

        unit.powerOn = true;
        // One block is enough, because the return is noticed at the start of process.
        run (unit, maxBlock);
        EXPECT_FALSE (unit.wasOffFlag());
        EXPECT_EQ (unit.resets, resetsBefore + (resetWhenBackOn ? 1 : 0));
    }
}

TEST_F (FxBaseFixture, UnitControlsReadSample128OfBothAssignments)
{
    juce::AudioBuffer<float> modBuffer (56, 512);
    modBuffer.clear();
    for (int i = 0; i < 512; ++i)
    {
        // The ramp reveals which sample was read; the constant on channel 9 belongs to source 10.
        modBuffer.setSample (0, i, (float) i / 1000.0f);
        modBuffer.setSample (9, i, 0.5f);
    }
    juce::dsp::AudioBlock<float> modBlock (modBuffer);

    GateProbe unit (fx, mod, seq);
    // The unit is never prepared here, since the lookup needs only the modulation block.
    unit.setModSigBlk (modBlock);

    MyParam<float> control;
    control.handleParamVals ("F_C0_c1", 1.0f);
    control.handleParamVals ("F_C0_c2", 1.0f);
    control.handleParamVals ("F_C0_c3", 10.0f);
    control.handleParamVals ("F_C0_c4", -1.0f);

    // Sample 128 of source 1 gives 0.128 and source 10 at depth −1 takes away 0.5, leaving −0.372.
    // A 100-sample block ends at sample 99, so the second check expects −0.401.
    EXPECT_NEAR (unit.getModAmount (control, 512, 0), 0.128f - 0.5f, 1e-6f);
    EXPECT_NEAR (unit.getModAmount (control, 100, 0), 0.099f - 0.5f, 1e-6f);
}
