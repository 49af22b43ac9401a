/*
 * Checks the modulation rack with ramp engines that log their building, running and deletion, so
 * order, hold and lifetime can be read from plain numbers. A test writes properties into the value
 * tree; syncToRackOrder builds or retires engines on the calling thread, and the next process call
 * takes the new chain over and fills the shared channel buffer. Between blocks the rack relies on
 * the stored length of the previous block to find the sample that each channel holds. The last
 * tests cover allocation, a concurrent audio thread and a comparison with a simple reference
 * model.
 */
#include "TestModulator.h"
#include "engine/mod/QoVorbel4_ModEngineHandler.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"
#include "support/AllocationCounter.h"
#include "support/RackOrderText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace modrackhandlertest
{
using modracktest::EngineLog;
using modracktest::RampModulator;

constexpr int numChannels = 56;
// What a ramp engine adds per sample. As a power of two its multiples are exact in single
// precision, so long ramps collect no rounding.
constexpr float step = 1.0f / 4096.0f;

struct ModRackFixture : ::testing::Test
{
    // Repeated as a member so that the test bodies, which stand outside the namespace, find it
    // through the fixture.
    static constexpr int numChannels = modrackhandlertest::numChannels;

    explicit ModRackFixture (int maxBlockToUse = 512) : maxBlock (maxBlockToUse)
    {
        mod.bindToTree (modTree);
        modBuffer.clear();
        rack.setModSigBlk (juce::dsp::AudioBlock<float> (modBuffer));
        rack.prepare ({ 48000.0, (juce::uint32) maxBlock, 2 });
    }

    /** Sets the order property as the editor does, then lets the rack follow it. */
    bool setOrder (std::initializer_list<int> ids)
    {
        modTree.setProperty ("M_Z0_b0", rackorder::modOrderText (ids), nullptr);
        return rack.syncToRackOrder();
    }

    /** One block of n samples, as the audio thread runs it. */
    void runBlock (int n)
    {
        // The log gathers runs until it is cleared, so this limits it to the block that follows.
        log.numRun = 0;
        auto block = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) n);
        rack.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    /** One block of n samples; returns the ModIds in the order their engines ran. */
    std::vector<int> run (int n)
    {
        // Returning a vector allocates, so tests that count allocations call runBlock instead.
        runBlock (n);
        return { log.runOrder.begin(), log.runOrder.begin() + log.numRun };
    }

    RampModulator* engine (ModId id) const { return dynamic_cast<RampModulator*> (rack.getEngine (id)); }

    float channel (int ch, int i) const { return modBuffer.getSample (ch, i); }

    void fillChannels (float value)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::fill (modBuffer.getWritePointer (ch), value, maxBlock);
    }

    // Members are initialised in this order: maxBlock must precede the buffers sized by it, and
    // log, mod and seq must precede the rack built from them. Being last, the rack is destroyed
    // first, while the log its engines report to still exists.
    const int maxBlock;
    EngineLog log;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::ValueTree modTree { "modmain" };
    juce::AudioBuffer<float> modBuffer { numChannels, maxBlock };
    juce::AudioBuffer<float> audio { 2, maxBlock };
    QoVorbel4_ModEngineHandler rack { mod, seq, modracktest::rampFactory (&log) };
};

// Gives each channel a single sample, the smallest buffer in which the hold index could fall below
// zero.
struct ModRackTinyBlockFixture : ModRackFixture
{
    ModRackTinyBlockFixture() : ModRackFixture (1) {}
};
} // namespace modrackhandlertest

using modrackhandlertest::ModRackFixture;
using modrackhandlertest::ModRackTinyBlockFixture;
using modrackhandlertest::step;

TEST_F (ModRackFixture, NewOrderIsTakenAtTheNextBlock)
{
    EXPECT_TRUE (setOrder ({ 0, 8 }));
    EXPECT_FALSE (mod.rackChanged.load()) << "the rack took the order";
    // No block has run yet, so both engines must come from setOrder itself.
    EXPECT_EQ (log.built.load(), 2) << "engines are built on the calling (message) thread";
    EXPECT_EQ (engine (0)->prepares, 1);
    EXPECT_EQ (engine (0)->preparedRate, 48000.0) << "built after prepare: prepared with the stored spec";
    EXPECT_EQ (run (64), (std::vector<int> { 0, 8 }));

    EXPECT_TRUE (setOrder ({ 8, 0 }));
    EXPECT_FALSE (setOrder ({ 8, 0 })) << "an unchanged order publishes nothing";
    EXPECT_EQ (run (64), (std::vector<int> { 8, 0 }));
    EXPECT_EQ (log.built.load(), 2) << "a reorder builds nothing";
}

TEST_F (ModRackFixture, ReorderKeepsEnginesRunning)
{
    setOrder ({ 0, 8 });
    run (512);
    run (300);
    const auto* lfo = engine (0);
    const auto lastLfo = channel (0, 299), lastRnd = channel (8, 299);

    setOrder ({ 8, 0 });
    run (100);
    EXPECT_EQ (engine (0), lfo);
    EXPECT_FLOAT_EQ (channel (0, 0), lastLfo + step) << "the phase continues";
    EXPECT_FLOAT_EQ (channel (8, 0), lastRnd + step);
    // The two earlier blocks advanced the ramp by 512 + 300 = 812 steps, so sample 99 of this
    // block is step 812 + 99. A rebuilt engine would start again from 0.
    EXPECT_FLOAT_EQ (channel (0, 99), (812 + 99) * step);
}

TEST_F (ModRackFixture, RackFollowsOnlyUnitsWithAnEngineType)
{
    struct Case
    {
        const char* text;
        std::vector<int> runs;
    };

    // The digits before an entry's last one are the ModId plus one: 171 is unit 16, 91 is unit 8
    // and 11 is unit 0. All cases share one rack, so an empty order must also clear the chain left
    // by the case before it.
    const Case cases[] = {
        { "MOD:171", { 16 } },
        { "MOD:211 171 11", { 16, 0 } },    // slot 20 holds no unit
        { "MOD:5 570 11", { 0 } },          // entries outside 0..55 from a foreign file
        { "MOD:431 421 481", { 41 } },      // 42 and 47 hold no unit
        { "MOD:11 11 91", { 0, 8 } },       // repeats are dropped
        { "MOD:", {} },
        { "", {} },
    };

    for (const auto& c : cases)
    {
        modTree.setProperty ("M_Z0_b0", c.text, nullptr);
        rack.syncToRackOrder();
        EXPECT_EQ (run (64), c.runs) << c.text;
    }
}

TEST_F (ModRackFixture, XyPadWritesItsTwoChannelsAndTheRestHold)
{
    setOrder ({ 16 });
    // A value the ramps do not give at these samples' places in channels 18 to 23, so a stray
    // write by the pad's engine shows up.
    fillChannels (0.75f);
    run (512);

    for (int i = 0; i < 512; ++i)
    {
        ASSERT_FLOAT_EQ (channel (16, i), (float) i * step);
        ASSERT_FLOAT_EQ (channel (17, i), -(float) i * step);
        for (int ch = 18; ch < 24; ++ch)
            ASSERT_EQ (channel (ch, i), 0.75f) << "channel " << ch;
    }
}

TEST_F (ModRackFixture, HoldCopiesThePreviousBlocksLastSample)
{
    struct Case
    {
        int previous; // length of the block before; 0: right after a reset
        int held;     // index of the held sample; -1: no hold
    };

    // The held index is the smaller of previous − 1 and maxBlock − 2. With 512 samples per
    // channel, a previous block of 512 gives min(511, 510) = 510, and one of 100 gives min(99,
    // 510) = 99.
    const Case cases[] = {
        { 512, 510 }, // a full block holds its second-to-last sample
        { 511, 510 },
        { 100, 99 },
        { 1, 0 },
        { 0, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "previous block " << c.previous);
        // Sets the stored block length back to 0, so the last case, which runs no block before the
        // check, has nothing to hold.
        rack.reset();
        if (c.previous > 0)
            run (c.previous);

        // Each sample gets its own value: the index stays below 1000, so channel and position can
        // both be read from it, and the largest, 55511, is still exact as a float.
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < maxBlock; ++i)
                modBuffer.setSample (ch, i, (float) (ch * 1000 + i));
        // Only 64 samples are processed, yet the hold must fill the channel over all of its 512
        // samples, as the loop below checks.
        run (64);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < maxBlock; i += 37)
                ASSERT_EQ (channel (ch, i), (float) (ch * 1000 + (c.held < 0 ? i : c.held))) << "channel " << ch;
        EXPECT_EQ (mod.lastBlockSize, 64);
    }
}

// With one sample per channel the held index is min(0, −1) = −1, so nothing may be copied. Channel
// 9, which the engine does not write, keeps its 0.5, while channel 3 goes on with its ramp.
TEST_F (ModRackTinyBlockFixture, HoldStaysInsideAOneSampleChannel)
{
    setOrder ({ 3 });
    run (1);
    run (1);
    EXPECT_FLOAT_EQ (channel (3, 0), step);
    fillChannels (0.5f);
    run (1);
    EXPECT_EQ (channel (9, 0), 0.5f);
}

TEST_F (ModRackFixture, RemovedUnitKeepsItsLastValueAndPowerOffZeroesEverything)
{
    setOrder ({ 2, 40 });
    run (512);
    // Sample 510 is the one held after a full block of 512, so it is the value the channel must
    // keep once its unit is gone.
    const auto held = channel (2, 510);

    setOrder ({ 40 });
    EXPECT_EQ (run (256), (std::vector<int> { 40 }));
    for (int i = 0; i < 512; i += 17)
        ASSERT_EQ (channel (2, i), held);

    // Non-zero content in every channel, so that the zeros expected below can come only from the
    // powered-off block.
    fillChannels (0.5f);
    modTree.setProperty ("M_Z0_a0", 0, nullptr);
    const auto runsBefore = engine (40)->position;
    EXPECT_TRUE (run (128).empty()) << "no engine runs while the rack is off";
    EXPECT_EQ (engine (40)->position, runsBefore);
    EXPECT_EQ (mod.lastBlockSize, 256) << "the stored block length stays";
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (channel (ch, i), 0.0f) << "channel " << ch;

    modTree.setProperty ("M_Z0_a0", 1, nullptr);
    EXPECT_EQ (run (128), (std::vector<int> { 40 }));
    EXPECT_EQ (mod.lastBlockSize, 128);
}

TEST_F (ModRackFixture, BipolarSwitchesReachTheChannelTableAtTheNextBlock)
{
    modTree.setProperty ("M_A2_c0", 1, nullptr);
    modTree.setProperty ("M_H6_d0", 1, nullptr);
    // Setting the property only marks the change; the table itself is updated by the next process
    // call, on the audio side.
    EXPECT_FALSE (mod.channelBipolar[2]);
    run (64);
    EXPECT_TRUE (mod.channelBipolar[2]);
    EXPECT_TRUE (mod.channelBipolar[46]);
    EXPECT_FALSE (mod.bipolarChanged.load());

    modTree.setProperty ("M_Z0_a0", 0, nullptr);
    modTree.setProperty ("M_A2_c0", 0, nullptr);
    run (64);
    EXPECT_FALSE (mod.channelBipolar[2]) << "refreshed while the rack is off too";
}

TEST_F (ModRackFixture, PrepareResetAndTransportReachEveryEngine)
{
    setOrder ({ 0, 24 });
    run (64);
    rack.loopBackToStart();
    EXPECT_EQ (engine (24)->loopBacks, 1);
    EXPECT_EQ (engine (0)->displayUpdates, 1);

    rack.reset();
    EXPECT_EQ (mod.lastBlockSize, 0);
    EXPECT_EQ (engine (0)->position, 0);

    rack.prepare ({ 96000.0, 512, 2 });
    EXPECT_EQ (engine (24)->preparedRate, 96000.0);
    // Unit 52 is first built here, after the second prepare, so it must take the rate stored then
    // and not the 48000 of the fixture.
    setOrder ({ 0, 24, 52 });
    EXPECT_EQ (engine (52)->preparedRate, 96000.0);
}

// Builds its own rack, because the fixture's constructor already prepares one. An engine made
// before prepare stays unprepared, with no spec to use yet, and gets its single prepare call
// together with the rack.
TEST (ModRackBeforePrepare, EnginesBuiltEarlyArePreparedWithTheRack)
{
    modracktest::EngineLog log;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::ValueTree tree ("modmain");
    mod.bindToTree (tree);
    QoVorbel4_ModEngineHandler rack (mod, seq, modracktest::rampFactory (&log));

    tree.setProperty ("M_Z0_b0", "MOD:11", nullptr);
    rack.syncToRackOrder();
    auto* lfo = dynamic_cast<modracktest::RampModulator*> (rack.getEngine (0));
    ASSERT_NE (lfo, nullptr);
    EXPECT_EQ (lfo->prepares, 0);

    rack.prepare ({ 44100.0, 256, 2 });
    EXPECT_EQ (lfo->prepares, 1);
    EXPECT_EQ (lfo->preparedRate, 44100.0);
}

TEST_F (ModRackFixture, AudioSideNeitherAllocatesNorFrees)
{
    setOrder ({ 0, 16, 41 });
    // Leaves a bipolar change pending, so the table refresh also falls inside the counted section.
    modTree.setProperty ("M_A0_c0", 1, nullptr);
    {
        qotest::AllocationCounter counter;
        runBlock (512); // takes the new chain
        runBlock (77);
        rack.loopBackToStart();
        rack.reset();
        runBlock (512);
        EXPECT_EQ (counter.getCount(), 0u);
    }

    // Units 0 and 41 leave the chain. They are parked as retired and not deleted at once, since
    // the audio side may still be using the old chain until it has run another block.
    setOrder ({ 16 });
    EXPECT_EQ (rack.getNumRetiredEngines(), 2);
    {
        qotest::AllocationCounter counter;
        runBlock (512);
        EXPECT_EQ (counter.getCount(), 0u);
    }
    EXPECT_EQ (log.live.load(), 3) << "the audio thread leaves removed engines alive";

    // The order is unchanged, but the call still collects retired engines: the block above has
    // taken the new chain, so two of the three live engines can go.
    rack.syncToRackOrder();
    EXPECT_EQ (rack.getNumRetiredEngines(), 0);
    EXPECT_EQ (log.live.load(), 1) << "deleted on the message thread once the audio thread let go";
}

// One thread processes blocks without pause while this one swaps the order 400 times. Engines may
// be built and deleted only on this side, so the audio thread must count no allocation and see no
// engine die.
TEST_F (ModRackFixture, RebuildsWhileAudioRunsNeverTouchTheHeapOnTheAudioThread)
{
    std::atomic<bool> done { false };
    std::atomic<size_t> audioAllocations { 0 };
    std::atomic<int> blocks { 0 };

    std::thread audioThread ([&]
    {
        // Lets the log tell on which thread an engine is destroyed.
        log.audioThread = std::this_thread::get_id();
        juce::AudioBuffer<float> buffer (2, 512);
        // Created after the buffer, whose own allocation must not be counted.
        qotest::AllocationCounter counter;
        while (! done.load())
        {
            auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, 128);
            rack.process (juce::dsp::ProcessContextReplacing<float> (block));
            ++blocks;
        }
        audioAllocations = counter.getCount();
    });

    // The empty order drops every unit, so the next round has to build its engines anew instead of
    // reusing them.
    const char* orders[] = { "MOD:11 91 171", "MOD:171 11 531", "MOD:411", "MOD:91 421 41", "MOD:" };
    for (int i = 0; i < 400; ++i)
    {
        modTree.setProperty ("M_Z0_b0", orders[i % 5], nullptr);
        rack.syncToRackOrder();
    }

    // The 400 swaps may finish before the thread has properly started; waiting for ten blocks
    // makes sure there was audio work to judge.
    while (blocks.load() < 10)
        std::this_thread::yield();
    done = true;
    audioThread.join();
    // With the audio thread joined, this call can collect engines retired by the last swaps.
    rack.syncToRackOrder();

    EXPECT_EQ (audioAllocations.load(), 0u);
    EXPECT_EQ (log.diedOnAudioThread.load(), 0);
    EXPECT_GT (log.built.load(), 5);
}

TEST_F (ModRackFixture, SkippingUnwrittenChannelsLeavesTheBlockAsHoldingEveryChannel)
{
    struct Step
    {
        const char* order;
        bool power;
        int length;
        bool resetFirst;
    };

    // Engines come, go and come back; blocks of full and shorter lengths; the rack goes off and
    // on; a reset forgets the previous block.
    const Step steps[] = {
        { "MOD:11 171 531", true, 512, false }, { "MOD:11 171 531", true, 300, false },
        { "MOD:171", true, 512, false },        { "MOD:171", true, 64, false },
        { "MOD:", true, 100, false },           { "MOD:", true, 512, false },
        { "MOD:91 411", true, 7, false },       { "MOD:91 411", false, 128, false },
        { "MOD:91 411", false, 128, false },    { "MOD:411", true, 256, false },
        { "MOD:411", true, 512, true },         { "MOD:11", true, 1, false },
        { "MOD:", true, 33, false },            { "MOD:", true, 512, false },
    };

    // The rack's description: while on, every channel is filled over its whole length with its
    // own sample at min (L - 2, p - 1), then the engines write their channels; while off,
    // everything is zero.
    juce::AudioBuffer<float> expected;
    // Starts from the same content as the real buffer, because the first block has no predecessor
    // and holds nothing.
    expected.makeCopyOf (modBuffer);
    for (const auto& s : steps)
    {
        SCOPED_TRACE (testing::Message() << s.order << ", " << s.length << " samples");
        modTree.setProperty ("M_Z0_b0", s.order, nullptr);
        rack.syncToRackOrder();
        modTree.setProperty ("M_Z0_a0", s.power ? 1 : 0, nullptr);
        if (s.resetFirst)
            rack.reset();

        // Must be read before the block runs, as a processed block overwrites it with its own
        // length; after a reset it is 0.
        const auto previous = mod.lastBlockSize;
        const auto ran = run (s.length);

        if (! s.power)
            expected.clear();
        else
        {
            // The second step, 300 samples after a block of 512, holds sample 510; the fourth, 64
            // after 512, does the same, and the fifth, 100 after 64, holds sample 63.
            const auto held = std::min (previous - 1, maxBlock - 2);
            for (int ch = 0; previous >= 1 && held >= 0 && ch < numChannels; ++ch)
                juce::FloatVectorOperations::fill (expected.getWritePointer (ch), expected.getSample (ch, held), maxBlock);
            for (const auto id : ran)
            {
                // What the engines wrote is taken over from the real buffer, so this test judges
                // only the held content. Just s.length samples are copied: beyond them the channel
                // must still show the held value.
                const auto outputs = QoModEngineFactory::outputChannelsOf (id);
                for (int ch = outputs.getStart(); ch < outputs.getEnd(); ++ch)
                    expected.copyFrom (ch, 0, modBuffer, ch, 0, s.length);
            }
        }

        // Compares bytes over the full channel length, including the part past the processed
        // block, so even a zero of the other sign would count as a difference.
        for (int ch = 0; ch < numChannels; ++ch)
            ASSERT_EQ (std::memcmp (expected.getReadPointer (ch), modBuffer.getReadPointer (ch), sizeof (float) * (size_t) maxBlock), 0)
                << "channel " << ch;
    }
}
