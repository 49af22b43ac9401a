/*
 * Checks what the modulation engines share: the mapping from ModId to output channels, the
 * factory, the ramp lengths, the track gate and the lookup of modulation sources. The factory
 * tests compare the table of rows with the engines built from it. The fixture tests make a ramp
 * test engine, set its signal and gate, run blocks and read the modulation buffer. That buffer and
 * the sequencer data are shared by the engines of one test, so each case sets again what an
 * earlier one has changed.
 */
#include "TestModulator.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace modbasetest
{
constexpr int blockSize = 1024;
constexpr int track = 5;

struct ModBaseFixture : ::testing::Test
{
    // Tests made with TEST_F derive from this class but stand outside the namespace, so these
    // copies let them use both names unqualified.
    static constexpr int blockSize = modbasetest::blockSize;
    static constexpr int track = modbasetest::track;

    // JUCE does not initialise the samples of a new AudioBuffer.
    ModBaseFixture() { modBuffer.clear(); }

    std::unique_ptr<modracktest::RampModulator> makeEngine (ModId id, double rate = 48000.0)
    {
        auto engine = std::make_unique<modracktest::RampModulator> (id, 0, mod, seq, nullptr);
        // The block refers to modBuffer's memory without owning it, so an engine made here may run
        // only while the fixture exists.
        engine->setModSigBlk (modBlock);
        engine->prepare ({ rate, (juce::uint32) blockSize, 2 });
        return engine;
    }

    void run (QoModEngineBase& engine, int n)
    {
        // Its length tells the engine how many samples to process. The samples themselves are left
        // unset; the tests read their results from modBuffer.
        juce::AudioBuffer<float> audio (2, n);
        juce::dsp::AudioBlock<float> block (audio);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::AudioBuffer<float> modBuffer { 56, blockSize };
    // Must stay below modBuffer, since members are initialised in the order of declaration and
    // this one is made from it.
    juce::dsp::AudioBlock<float> modBlock { modBuffer };
};
} // namespace modbasetest

using modbasetest::ModBaseFixture;

TEST (ModEngineFactory, RowsShareTheChannelBlocksOfTheirTypes)
{
    for (const auto& row : QoModEngineFactory::rows)
    {
        const auto& block = qo::modchannels::table[(size_t) row.type];
        EXPECT_EQ (row.firstModId, block.firstChannel) << block.sourceName;
        // Each unit of a type gets the same number of channels, such as 8 macro channels over 2
        // units; a remainder would leave channels without a unit.
        EXPECT_EQ (block.channelCount % row.numUnits, 0) << block.sourceName;
    }
}

// The first channel is the type's first plus the unit index times the channels per unit: ModId 17
// gives 16 + 1 × 2 = 18, and 35 gives 32 + 3 × 2 = 38. Ids past the last unit of a type, such as
// 20 or 42, own no channels.
TEST (ModEngineFactory, OutputChannelsBySlot)
{
    struct Case
    {
        ModId id;
        int first, count;
    };

    const Case cases[] = {
        { 0, 0, 1 },   { 7, 7, 1 },   { 8, 8, 1 },   { 15, 15, 1 },
        { 16, 16, 2 }, { 17, 18, 2 }, { 19, 22, 2 }, { 20, 0, 0 },  { 23, 0, 0 },
        { 24, 24, 1 }, { 31, 31, 1 },
        { 32, 32, 2 }, { 35, 38, 2 }, { 36, 0, 0 },  { 39, 0, 0 },
        { 40, 40, 4 }, { 41, 44, 4 }, { 42, 0, 0 },  { 47, 0, 0 },
        { 48, 48, 1 }, { 55, 55, 1 }, { 56, 0, 0 },  { -1, 0, 0 },  { 1000, 0, 0 },
    };

    for (const auto& c : cases)
    {
        const auto channels = QoModEngineFactory::outputChannelsOf (c.id);
        EXPECT_EQ (channels.getLength(), c.count) << "ModId " << c.id;
        // The start of an empty range has no meaning, so only its length is compared.
        if (c.count > 0)
        {
            EXPECT_EQ (channels.getStart(), c.first) << "ModId " << c.id;
        }
    }
}

TEST (ModEngineFactory, EveryEngineWritesOnlyItsOwnChannels)
{
    // The rack skips holding channels no engine in its chain writes, so an engine must never
    // write outside its output channels.
    constexpr int length = 256;
    const QoModEngineFactory product;
    for (ModId id = 0; id < modids::count; ++id)
    {
        ModDataHandler mod;
        GateCtrlSeqData seq;
        auto engine = product.create (id, mod, seq);
        if (engine == nullptr)
            continue;

        juce::AudioBuffer<float> modBuffer (modids::count, length), audio (2, length);
        engine->setModSigBlk (juce::dsp::AudioBlock<float> (modBuffer));
        engine->prepare ({ 48000.0, (juce::uint32) length, 2 });
        seq.power = true;
        const auto outputs = engine->getOutputChannels();
        // The gate flips in each block and its offset moves on by 17 samples. Blocks 2 and 5 are
        // cut to 100 samples, with offsets 34 and 85 still inside them, so gate ramps also meet
        // short blocks.
        for (int b = 0; b < 8; ++b)
        {
            // Refilled before each block, so a stray write shows up in the block that made it. The
            // value changes with channel and sample, so a copied channel or a constant would be
            // noticed.
            for (int ch = 0; ch < modids::count; ++ch)
                for (int i = 0; i < length; ++i)
                    modBuffer.setSample (ch, i, 0.001f * (float) (ch + i));
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                    audio.setSample (ch, i, std::sin (0.01f * (float) (b * length + i)));

            seq.trackGates[0].store ({ b % 2 == 0, 17 * b });
            const auto n = b % 3 == 2 ? 100 : length;
            auto block = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) n);
            engine->process (juce::dsp::ProcessContextReplacing<float> (block));
            // Runs before the comparison, so the display update is held to the same rule as
            // processing.
            engine->updateDispSig();

            // Compares the full length even after a 100-sample block, so writes past the end of
            // the block are caught in these channels too.
            for (int ch = 0; ch < modids::count; ++ch)
                if (! outputs.contains (ch))
                    for (int i = 0; i < length; ++i)
                        ASSERT_EQ (modBuffer.getSample (ch, i), 0.001f * (float) (ch + i))
                            << "ModId " << id << " wrote channel " << ch;
        }
    }
}

TEST (ModEngineFactory, BuildsOnlyRegisteredTypesWithTheirIndex)
{
    ModDataHandler mod;
    GateCtrlSeqData seq;

    // The product's own table: an engine for every unit slot of a registered type, none elsewhere.
    const QoModEngineFactory product;
    // Takes in one id on either side of the valid range 0 to 55.
    for (ModId id = -1; id <= 56; ++id)
    {
        const auto* row = QoModEngineFactory::findRow (id);
        const auto engine = product.create (id, mod, seq);
        // findRow can return null, so that is tested before the row's create function. Once this
        // holds, an engine implies a row, which the index check below relies on.
        ASSERT_EQ (engine != nullptr, row != nullptr && row->create != nullptr) << "ModId " << id;
        if (engine != nullptr)
        {
            EXPECT_EQ (engine->getModId(), id);
            EXPECT_EQ (engine->getIndex(), id - row->firstModId);
        }
    }

    auto factory = modracktest::rampFactory (nullptr);
    struct Case
    {
        ModId id;
        int index; // -1: builds nothing
    };
    const Case cases[] = { { 0, 0 }, { 7, 7 }, { 9, 1 }, { 18, 2 }, { 20, -1 }, { 35, 3 }, { 41, 1 }, { 42, -1 }, { 53, 1 }, { 56, -1 } };

    for (const auto& c : cases)
    {
        const auto engine = factory.create (c.id, mod, seq);
        ASSERT_EQ (engine != nullptr, c.index >= 0) << "ModId " << c.id;
        if (engine != nullptr)
        {
            EXPECT_EQ (engine->getModId(), c.id);
            EXPECT_EQ (engine->getIndex(), c.index);
        }
    }
}

// The gate ramp lasts 10 ms, 44100 / 100 = 441 steps. The level ramp stays at 512 steps from 8 kHz
// up.
TEST_F (ModBaseFixture, RampLengthsFollowTheSampleRate)
{
    struct Case
    {
        double rate;
        int levelSteps, gateSteps;
    };

    const Case cases[] = {
        { 4000.0, 256, 40 }, // below 8 kHz the level ramp shrinks in proportion
        { 8000.0, 512, 80 },
        { 44100.0, 512, 441 },
        { 96000.0, 512, 960 },
    };

    for (const auto& c : cases)
    {
        auto engine = makeEngine (0, c.rate);
        EXPECT_EQ (engine->outputLevelSteps(), c.levelSteps) << c.rate;
        EXPECT_EQ (engine->gateSteps(), c.gateSteps) << c.rate;
    }
}

// The offset is held within 0 to n − 2, so −1 starts at 0 and 5000 at 1022, leaving two faded
// samples. From offset 200, sample 200 is at 1 − 1 / 480 and sample 679 is the first at 0.
TEST_F (ModBaseFixture, GateFadesOnlyTheEngineChannelsFromTheOffset)
{
    struct Case
    {
        ModId id;
        int offset, start; // start: first faded sample
    };

    const Case cases[] = {
        { 3, 200, 200 },
        { 17, -1, 0 },      // an XY pad's two channels
        { 41, 0, 0 },       // a macro unit's four channels
        { 52, 5000, 1022 }, // beyond the block: held at n - 2
    };

    constexpr float untouched = 7.0f;
    const auto steps = 480.0; // 10 ms at 48 kHz

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "ModId " << c.id << ", offset " << c.offset);
        auto engine = makeEngine (c.id);
        // Start 1 and step 0 make the signal a constant 1, so the output shows the gate gain
        // itself.
        engine->start = 1.0f;
        engine->step = 0.0f;
        engine->gateTrack = track;
        seq.power = true;

        // Opens the gate fully: two blocks of 1024 samples outlast the 480-step ramp, and the fade
        // below has to begin at a gain of exactly 1.
        seq.trackGates[track - 1].store ({ true, -1 });
        run (*engine, blockSize);
        run (*engine, blockSize);
        ASSERT_EQ (engine->gateGainNow(), 1.0f);

        // The opening blocks have already written the engine's channels, so the marker goes in
        // only now.
        for (int ch = 0; ch < 56; ++ch)
            juce::FloatVectorOperations::fill (modBuffer.getWritePointer (ch), untouched, blockSize);
        seq.trackGates[track - 1].store ({ false, c.offset });
        run (*engine, blockSize);

        const auto outputs = engine->getOutputChannels();
        for (int ch = 0; ch < 56; ++ch)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                if (! outputs.contains (ch))
                {
                    ASSERT_EQ (modBuffer.getSample (ch, i), untouched) << "channel " << ch;
                    continue;
                }
                // The test engine writes its first channel as it is and the others negated; the
                // gain must be the same on all of them.
                const auto sign = ch == outputs.getStart() ? 1.0 : -1.0;
                const auto gain = i < c.start ? 1.0 : juce::jmax (0.0, 1.0 - (i - c.start + 1) / steps);
                ASSERT_NEAR (modBuffer.getSample (ch, i), sign * gain, 2e-5) << "channel " << ch << ", sample " << i;
            }
        }
    }
}

// Track 5's gate is closed in each case, but with the sequencer off, or with track 0 or 17 chosen,
// it must have no effect.
TEST_F (ModBaseFixture, UngatedEnginesKeepTheirOutput)
{
    struct Case
    {
        bool seqPower;
        int track;
    };
    const Case cases[] = { { false, track }, { true, 0 }, { true, 17 } };

    for (const auto& c : cases)
    {
        auto engine = makeEngine (2);
        engine->start = 1.0f;
        engine->step = 0.0f;
        engine->gateTrack = c.track;
        seq.power = c.seqPower;
        seq.trackGates[track - 1].store ({ false, -1 });
        run (*engine, blockSize);
        // The last sample is the telling one: a closing fade ends after 480 samples, so a gated
        // engine would read 0 here.
        EXPECT_EQ (modBuffer.getSample (2, blockSize - 1), 1.0f) << c.seqPower << " " << c.track;
    }
}

TEST_F (ModBaseFixture, ModulatorLookupsReadSample35)
{
    // Channel 0 holds its sample index divided by 1000, so the value returned tells which sample
    // was read.
    for (int i = 0; i < blockSize; ++i)
    {
        modBuffer.setSample (0, i, (float) i / 1000.0f);
        modBuffer.setSample (1, i, 0.5f);
    }

    MyParam<float> control;
    // k1 and k3 choose the sources, counted from 1, and k2 and k4 their depths. A is thus channel
    // 0 at depth 1, B channel 1 at depth 0.5.
    control.handleParamVals ("M_A0_k1", 1.0f);
    control.handleParamVals ("M_A0_k2", 1.0f);
    control.handleParamVals ("M_A0_k3", 2.0f);
    control.handleParamVals ("M_A0_k4", 0.5f);
    const auto shapedHalf = juce::SharedResourcePointer<Scurve>()->table3.processSample (0.5f);

    auto engine = makeEngine (9);
    EXPECT_NEAR (engine->getSingleModAmount (control, 512), 0.035f, 1e-6f) << "only assignment A, curve 0";
    // A block of 20 samples has no sample 35, so the last one, 19, is read instead.
    EXPECT_NEAR (engine->getSingleModAmount (control, 20), 0.019f, 1e-6f);
    // A's 0.035 is added unshaped; only B's 0.5 passes through the curve before its depth applies.
    EXPECT_NEAR (engine->getModAmount (control, 512, 3), 0.035f + 0.5f * shapedHalf, 1e-6f);

    control.handleParamVals ("M_A0_k2", 0.0f);
    EXPECT_EQ (engine->getSingleModAmount (control, 512), 0.0f) << "B alone does not count";
}
