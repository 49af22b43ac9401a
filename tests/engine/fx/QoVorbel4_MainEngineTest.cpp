/*
 * Tests the engine root on its own: the state it is built with, the ramp time of its three gains,
 * the law of its dry/wet mixer and what a reset clears. Each test gets a new fixture, hence a
 * newly built engine wired to the fixture's data objects. The tests that process audio or reset
 * call prepare() first, while the first test leaves it out on purpose. Gains and mixer keep their
 * ramps between calls, so successive measurements in one test continue from each other.
 */
#include "engine/fx/QoVorbel4_MainEngine.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mainenginetest
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 480;

struct MainEngineFixture : ::testing::Test
{
    /** What the processor's prepareToPlay does for the engine root. */
    void prepare()
    {
        // A new AudioBuffer's samples are not initialised, so they are zeroed before the engine is
        // given the memory.
        modBuffer.clear();
        // An AudioBlock refers to the buffer's samples without owning them, so modBuffer must not
        // be resized while the engine may use the block.
        engine.setModSigBlk (juce::dsp::AudioBlock<float> (modBuffer));
        engine.prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
    }

    /** Runs n samples of a constant through a gain; returns the last sample. */
    static float runGain (juce::dsp::Gain<float>& gain, float input, int n)
    {
        // The buffer is new on each call but the gain is the caller's, so a ramp begun in one call
        // goes on in the next.
        juce::AudioBuffer<float> buffer (2, n);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), input, n);
        juce::dsp::AudioBlock<float> block (buffer);
        gain.process (juce::dsp::ProcessContextReplacing<float> (block));
        return buffer.getSample (0, n - 1);
    }

    // Members are built in this order and destroyed in reverse, so the data objects and the
    // modulation buffer exist before the engine and outlive it. Keep the engine last.
    FilterEngineData filterData;
    ModDataHandler modData;
    FxDataHandler fxData;
    GateCtrlSeqData seqData;
    juce::AudioBuffer<float> modBuffer { 56, maxBlock };
    MainEngine engine { filterData, modData, fxData, seqData };
};

TEST_F (MainEngineFixture, BuiltStateBeforeAnyPreparation)
{
    EXPECT_EQ (engine.spec.sampleRate, 1000.0);
    EXPECT_EQ (engine.spec.maximumBlockSize, 10u);
    EXPECT_EQ (engine.spec.numChannels, 2u);

    // Both flags start set; reset() clears transportStopped, as the last test checks.
    EXPECT_TRUE (engine.transportStopped);
    EXPECT_TRUE (engine.fadeRequested.load());
    EXPECT_FALSE (engine.jumpedBack);
    EXPECT_FALSE (engine.loopEndNear);
    EXPECT_FALSE (engine.playing);
    EXPECT_EQ (engine.lastPpq, -1.0);

    // Unity at once, with no ramp: set before any sample rate was known.
    for (auto* gain : { &engine.inputGain, &engine.outputGain })
    {
        EXPECT_EQ (gain->getGainLinear(), 1.0f);
        EXPECT_FALSE (gain->isSmoothing());
    }
    // Unlike the two gains above, the fade starts at zero, so it is closed until something raises
    // it.
    EXPECT_EQ (engine.fadeGain.getGainLinear(), 0.0f);
    EXPECT_FALSE (engine.fadeGain.isSmoothing());

    EXPECT_EQ (engine.ctrlSeqEngine.sampleRate, 48000.0f);
    EXPECT_EQ (engine.ctrlSeqEngine.clockBpm, 120.0f);
    EXPECT_EQ (engine.ctrlSeqEngine.stepIndex, -1);

    // The container's buses: stereo in and out, neither active.
    ASSERT_EQ (engine.getBusCount (true), 1);
    // The counts are asserted because getBus returns null for an index that has no bus, and the
    // lines below dereference it.
    ASSERT_EQ (engine.getBusCount (false), 1);
    EXPECT_EQ (engine.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (engine.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (engine.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (engine.getBus (true, 0)->isEnabledByDefault());
    EXPECT_FALSE (engine.getBus (false, 0)->isEnabledByDefault());
}

TEST_F (MainEngineFixture, PreparedGainsRampOverFortyMilliseconds)
{
    prepare();
    EXPECT_EQ (engine.spec.sampleRate, sampleRate);

    // 0.04 s at 48 kHz is 1920 samples: halfway there after 960, arrived after 1920.
    for (auto* gain : { &engine.inputGain, &engine.outputGain, &engine.fadeGain })
    {
        const auto start = gain->getGainLinear();
        // The target lies 1 above the current one, so each sample adds 1/1920, about 0.00052. From
        // 1 the gain reaches 1.5 after 960 samples and 2 after 1920.
        gain->setGainLinear (start + 1.0f);
        EXPECT_NEAR (runGain (*gain, 1.0f, 960), start + 0.5f, 1.0e-3f);
        EXPECT_NEAR (runGain (*gain, 1.0f, 960), start + 1.0f, 1.0e-5f);
        EXPECT_FALSE (gain->isSmoothing());
    }
}

TEST_F (MainEngineFixture, MasterMixerUsesTheSquareRootRule)
{
    prepare();

    // Dry 1, wet 0: the output is the dry gain, sqrt (1 - mix); wet proportion 1 at first.
    const auto mixedDry = [this] (float mix)
    {
        engine.masterMixer.setWetMixProportion (mix);
        juce::AudioBuffer<float> buffer (2, maxBlock);
        float last = 0.0f;
        for (int b = 0; b < 20; ++b) // 0.2 s: the mixer's 0.05 s ramps have settled
        {
            // The input is refilled for each block, because mixing writes the result over the same
            // buffer.
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, maxBlock);
            juce::dsp::AudioBlock<float> block (buffer);
            // The dry signal has to be pushed before the block is cleared: the mixer keeps its own
            // copy, and the cleared block then serves as the silent wet signal.
            engine.masterMixer.pushDrySamples (block);
            block.clear();
            engine.masterMixer.mixWetSamples (block);
            last = buffer.getSample (1, maxBlock - 1);
        }
        return last;
    };

    EXPECT_NEAR (mixedDry (1.0f), 0.0f, 1.0e-6f);
    // At one half the square root rule gives about 0.707 where a linear one would give 0.5, so
    // this value tells the two apart.
    EXPECT_NEAR (mixedDry (0.5f), std::sqrt (0.5f), 1.0e-5f);
    EXPECT_NEAR (mixedDry (0.0f), 1.0f, 1.0e-5f);
}

TEST_F (MainEngineFixture, ResetClearsTheRequestsAndAllocatesNothing)
{
    prepare();
    // Each value set here differs from what the reset should leave, so a field it misses shows up
    // below.
    engine.transportStopped = true;
    engine.jumpedBack = true;
    // This is set on the fixture's object, so the later check also shows that the engine works on
    // that object and not on a copy.
    modData.lastBlockSize = 128;
    engine.ctrlSeqEngine.stepIndex = 5;
    engine.inputGain.setGainLinear (2.0f);

    {
        // The inner scope keeps the count to the reset alone.
        qotest::AllocationCounter counter;
        engine.reset();
        EXPECT_EQ (counter.getCount(), 0u);
    }

    EXPECT_FALSE (engine.transportStopped);
    EXPECT_FALSE (engine.jumpedBack);
    EXPECT_EQ (modData.lastBlockSize, 0);
    EXPECT_EQ (engine.ctrlSeqEngine.stepIndex, -1);
    EXPECT_FALSE (engine.inputGain.isSmoothing());
    // The reset must jump to the target of 2 and not drop it: a ramp still running from unity
    // would have reached only about 1.002 after four samples.
    EXPECT_EQ (runGain (engine.inputGain, 1.0f, 4), 2.0f);
}
} // namespace mainenginetest
