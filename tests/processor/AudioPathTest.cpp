#include "processor/PluginProcessor.h"
#include "support/AllocationCounter.h"
#include "support/RackOrderText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace audiopathtest
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** A host transport the tests steer. */
struct TestPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        pump (5);
    return condition();
}

/** A processor prepared at 48 kHz / 256 with three channels (stereo in/out, mono side-chain). */
struct PreparedProcessor
{
    PreparedProcessor()
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (rate, blockSize);
    }

    ~PreparedProcessor() { processor.setPlayHead (nullptr); }

    void setParam (const char* id, float plain)
    {
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    /** Runs blocks of a constant input on the main channels; returns the last block. */
    juce::AudioBuffer<float> runConstant (float value, int blocks, float sidechain = 0.0f)
    {
        juce::AudioBuffer<float> buffer (3, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, blockSize);
            juce::FloatVectorOperations::fill (buffer.getWritePointer (2), sidechain, blockSize);
            processor.processBlock (buffer, midi);
        }
        return buffer;
    }

    /** Runs silent blocks until the start-up gate has passed its 300 ms of audio. */
    void openGate()
    {
        for (int b = 0; b <= gateBlocks && ! processor.isReadyToProcess(); ++b)
            runConstant (0.0f, 1);
        ASSERT_TRUE (processor.isReadyToProcess());
    }

    /** 300 ms at 48 kHz are 14400 samples: 56 blocks of 256 pass, and the 57th opens the gate. */
    static constexpr int gateBlocks = 57;

    QOVorbel4AudioProcessor processor;
    TestPlayHead playHead;
};
} // namespace audiopathtest

using namespace audiopathtest;

TEST (AudioPath, StartUpGatePassesInputUntouchedFor300msOfAudio)
{
    PreparedProcessor p;
    p.setParam ("A0_h0", 1.0f); // +12 dB that must not be applied yet
    auto out = p.runConstant (25.0f, PreparedProcessor::gateBlocks - 1);
    EXPECT_FLOAT_EQ (out.getSample (0, 17), 25.0f) << "no gain and no clip while the gate is closed";
    EXPECT_FLOAT_EQ (out.getSample (1, 255), 25.0f);
    EXPECT_FALSE (p.processor.isReadyToProcess());

    // Wall-clock time opens nothing: an offline render may run many times faster.
    pump (400);
    EXPECT_FALSE (p.processor.isReadyToProcess());

    // The block in which the 300 ms are reached still passes untouched; the next one is processed.
    out = p.runConstant (25.0f, 1);
    EXPECT_FLOAT_EQ (out.getSample (0, 255), 25.0f);
    EXPECT_TRUE (p.processor.isReadyToProcess());
    out = p.runConstant (25.0f, 1);
    EXPECT_LT (out.getSample (0, 0), 1.0f) << "the load fade starts from silence";
}

TEST (AudioPath, StartUpGateCountsAudioAtThePreparedRate)
{
    // 96 kHz: 28800 samples, whatever the block size, from the last preparation on.
    PreparedProcessor p;
    p.processor.prepareToPlay (rate * 2, blockSize);
    p.runConstant (0.0f, 100);
    p.processor.prepareToPlay (rate * 2, blockSize);
    p.runConstant (0.0f, 112);
    EXPECT_FALSE (p.processor.isReadyToProcess()) << "28672 samples since the last preparation";
    p.runConstant (0.0f, 1);
    EXPECT_TRUE (p.processor.isReadyToProcess());
}

TEST (AudioPath, RepeatedPrepareReclosesTheGateWithoutReallocating)
{
    PreparedProcessor p;
    p.openGate();
    const auto* modSig = p.processor.modSigBlock.getChannelPointer (0);

    p.processor.prepareToPlay (rate, blockSize);
    EXPECT_FALSE (p.processor.isReadyToProcess());
    EXPECT_EQ (p.processor.modSigBlock.getChannelPointer (0), modSig);
    EXPECT_FLOAT_EQ (p.runConstant (25.0f, 1).getSample (0, blockSize - 1), 25.0f) << "passed on unprocessed";

    p.processor.prepareToPlay (rate * 2, blockSize);
    EXPECT_EQ (p.processor.modSigBlock.getNumSamples(), (size_t) blockSize);
    EXPECT_EQ (p.processor.modSigBlock.getNumChannels(), 56u);
}

TEST (AudioPath, MasterGainsMixAndClipOnDc)
{
    const struct { float in; float mix; float input; float expected; } cases[] = {
        { 1.0f, 0.0f, 1.0f, 3.98107f },  // +12 dB, dry only
        { 0.0f, 0.0f, 1.0f, 0.251189f }, // −12 dB
        { 0.5f, 0.0f, 0.3f, 0.3f },      // unity
        { 1.0f, 0.0f, 10.0f, 20.0f },    // clipped
        { 1.0f, 0.0f, -10.0f, -20.0f },
    };

    for (const auto& c : cases)
    {
        PreparedProcessor p;
        p.setParam ("A0_h0", c.in);
        p.setParam ("A0_j0", c.mix);
        p.openGate();
        // Long enough for the 0.04 s gain and fade ramps and the 0.05 s mixer ramp.
        const auto out = p.runConstant (c.input, 40);
        EXPECT_NEAR (out.getSample (0, blockSize - 1), c.expected, std::abs (c.expected) * 1.0e-4f) << c.in << " " << c.input;
        EXPECT_NEAR (out.getSample (1, 0), c.expected, std::abs (c.expected) * 1.0e-4f);
    }
}

TEST (AudioPath, StateLoadFadeDipsToSilenceAndBack)
{
    PreparedProcessor p;
    p.setParam ("A0_j0", 0.0f);
    p.openGate();
    p.runConstant (0.5f, 40);

    p.processor.mainEngine->fadeRequested = true;
    const auto rampSamples = (int) (0.04 * rate);
    juce::AudioBuffer<float> buffer (3, blockSize);
    juce::MidiBuffer midi;
    float lowest = 1.0f;
    int samplesToSilence = -1, total = 0;
    for (int b = 0; b < 40; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, blockSize);
        p.processor.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i, ++total)
        {
            const auto s = buffer.getSample (0, i);
            lowest = juce::jmin (lowest, s);
            if (samplesToSilence < 0 && s == 0.0f)
                samplesToSilence = total;
        }
    }
    EXPECT_EQ (lowest, 0.0f);
    EXPECT_NEAR (samplesToSilence, rampSamples, blockSize);
    EXPECT_NEAR (buffer.getSample (0, blockSize - 1), 0.5f, 1.0e-5f) << "back to unity after the rise";
}

TEST (AudioPath, StateLoadTellsTheHostItsLatencyBeforeAnyBlock)
{
    // An offline export may start right after a load, before the message loop turns or a block
    // runs: the host must already know the loaded state's latency to align the track.
    PreparedProcessor p;
    auto& processor = p.processor;
    const auto svfLatency = processor.getLatencySamples();
    ASSERT_GT (svfLatency, 0) << "the default SVF runs oversampled";

    juce::MemoryBlock defaults, formantAndLimiter;
    processor.getStateInformation (defaults);
    p.setParam ("A0_e0", 4.0f); // formant: no latency of its own
    processor.fxmain.setProperty ("F_Z0_b0", rackorder::fxOrderText ({ 0, 30 }), nullptr);
    processor.getStateInformation (formantAndLimiter);
    processor.setStateInformation (defaults.getData(), (int) defaults.getSize());
    ASSERT_EQ (processor.getLatencySamples(), svfLatency);

    const auto lookAhead = (int) std::floor (0.002 * rate);
    processor.setStateInformation (formantAndLimiter.getData(), (int) formantAndLimiter.getSize());
    EXPECT_EQ (processor.getLatencySamples(), lookAhead);

    // The blocks that follow run what was reported, and keep reporting it.
    p.openGate();
    p.runConstant (0.0f, 2);
    EXPECT_EQ (processor.mainEngine->fxEngineHandler.getNumLatency(), lookAhead);
    processor.setStateInformation (defaults.getData(), (int) defaults.getSize());
    EXPECT_EQ (processor.getLatencySamples(), svfLatency);
}

TEST (AudioPath, BypassPassesTheDelayedInputWhileTheRacksRunOnAndFadesBackIntoThem)
{
    // Two instances hear the same sine in host blocks longer than their prepared maximum; the
    // host bypasses one of them for a while. Bypassed, it passes the input on delayed by the
    // latency it reports; once the fade back has run, its output is the other's, sample for
    // sample, for its racks never stopped.
    constexpr int maxBlock = 64, hostBlock = 1024;
    QOVorbel4AudioProcessor steady, switched;
    steady.prepareToPlay (rate, maxBlock);
    switched.prepareToPlay (rate, maxBlock);
    const auto latency = switched.getLatencySamples();
    ASSERT_GT (latency, 0);
    const auto fadeSamples = (int) (rate * QoAlignedPass::fadeSeconds);

    const auto input = [] (int sample) { return sample < 0 ? 0.0f : 0.25f * std::sin (0.02f * (float) sample); };
    const auto hostBuffer = [&input] (int first)
    {
        juce::AudioBuffer<float> buffer (3, hostBlock);
        buffer.clear();
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < hostBlock; ++i)
                buffer.setSample (ch, i, input (first + i));
        return buffer;
    };

    juce::MidiBuffer midi;
    for (int block = 0; block < 40; ++block) // the start-up gate opens in the 15th
    {
        SCOPED_TRACE (block);
        const auto first = block * hostBlock;
        auto reference = hostBuffer (first), output = hostBuffer (first);
        steady.processBlock (reference, midi);
        if (block >= 20 && block < 30)
            switched.processBlockBypassed (output, midi);
        else
            switched.processBlock (output, midi);

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < hostBlock; ++i)
            {
                if (block >= 21 && block < 30)
                    ASSERT_EQ (output.getSample (ch, i), input (first + i - latency)) << "bypassed, sample " << i;
                else if (block < 20 || block >= 31 || (block == 30 && i >= fadeSamples))
                    ASSERT_EQ (output.getSample (ch, i), reference.getSample (ch, i)) << "processed, sample " << i;
            }
        }
    }
}

TEST (AudioPath, SidechainFoldsStereoAndClearsWithoutChannels)
{
    PreparedProcessor p;
    p.openGate();
    p.runConstant (0.0f, 1, 1.0f);
    EXPECT_FLOAT_EQ (p.processor.sidechainBlock.getSample (0, 10), 1.0f) << "a mono side-chain is copied";

    juce::AudioProcessor::BusesLayout stereoSc = p.processor.getBusesLayout();
    stereoSc.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (p.processor.setBusesLayout (stereoSc));
    juce::AudioBuffer<float> buffer (4, blockSize);
    buffer.clear();
    juce::FloatVectorOperations::fill (buffer.getWritePointer (2), 1.0f, blockSize);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (3), 1.0f, blockSize);
    juce::MidiBuffer midi;
    p.processor.processBlock (buffer, midi);
    EXPECT_FLOAT_EQ (p.processor.sidechainBlock.getSample (0, 10), 1.414f);

    // A host buffer without the side-chain's channels: read as no side-chain, not past its end.
    juce::AudioBuffer<float> mainOnly (2, blockSize);
    mainOnly.clear();
    p.processor.processBlock (mainOnly, midi);
    EXPECT_FLOAT_EQ (p.processor.sidechainBlock.getSample (0, 10), 0.0f);

    auto noSc = p.processor.getBusesLayout();
    noSc.inputBuses.getReference (1) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE (p.processor.setBusesLayout (noSc));
    juce::AudioBuffer<float> twoChannels (2, blockSize);
    twoChannels.clear();
    p.processor.processBlock (twoChannels, midi);
    EXPECT_FLOAT_EQ (p.processor.sidechainBlock.getSample (0, 10), 0.0f) << "no side-chain: silence, not the last audio";
}

TEST (AudioPath, MonoInputKeepsTheSidechainOutOfTheRightChannel)
{
    PreparedProcessor p;
    auto monoIn = p.processor.getBusesLayout();
    monoIn.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (p.processor.setBusesLayout (monoIn));
    p.processor.prepareToPlay (rate, blockSize);
    p.openGate();

    // Buffer channels: 0 main input and left output, 1 side-chain input and right output.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int b = 0; b < 40; ++b)
    {
        buffer.clear();
        juce::FloatVectorOperations::fill (buffer.getWritePointer (1), 0.5f, blockSize);
        p.processor.processBlock (buffer, midi);
    }
    EXPECT_FLOAT_EQ (p.processor.sidechainBlock.getSample (0, 10), 0.5f) << "the side-chain is still read";
    EXPECT_EQ (buffer.getMagnitude (1, 0, blockSize), 0.0f) << "and never heard on the right";
}

TEST (AudioPath, HostBlocksLongerThanPreparedRunInPieces)
{
    PreparedProcessor p;
    p.setParam ("A0_j0", 0.0f);
    p.openGate();
    p.runConstant (0.25f, 40);
    juce::AudioBuffer<float> big (3, blockSize * 3 + 17);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (big.getWritePointer (ch), 0.25f, big.getNumSamples());
    juce::MidiBuffer midi;
    p.processor.processBlock (big, midi);
    EXPECT_NEAR (big.getSample (0, big.getNumSamples() - 1), 0.25f, 1.0e-5f);
}

TEST (AudioPath, TransportLoopWrapRestartsAndTempoReachesTheModels)
{
    PreparedProcessor p;
    p.openGate();
    auto& info = p.playHead.info;
    info.setIsPlaying (true);
    info.setIsLooping (true);
    info.setBpm (90.0);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 0.0, 4.0 });

    const auto beatsPerBlock = blockSize / (rate * 60.0 / 90.0);
    for (int b = 0; b < 20; ++b)
    {
        info.setPpqPosition (std::fmod (b * beatsPerBlock, 4.0));
        p.runConstant (0.0f, 1);
    }
    EXPECT_FLOAT_EQ (p.processor.gateCtrlSeqData.bpm.load(), 90.0f);
    EXPECT_FLOAT_EQ (p.processor.filterEngineData.bpm, 90.0f);
    EXPECT_NEAR (p.processor.gateCtrlSeqData.invBpm.load(), 1.0f / 90.0f, 1.0e-7f);
    EXPECT_TRUE (p.processor.gateCtrlSeqData.isPlaying.load());
    EXPECT_FALSE (p.processor.mainEngine->jumpedBack) << "a wrap is handled within its block";

    info.setIsPlaying (false);
    p.runConstant (0.0f, 1);
    EXPECT_TRUE (p.processor.mainEngine->transportStopped);
    EXPECT_FALSE (p.processor.gateCtrlSeqData.isPlaying.load());
}

TEST (AudioPath, BlockRoadAllocatesNothingAcrossTransportAndRackChanges)
{
    PreparedProcessor p;
    p.openGate();
    auto& info = p.playHead.info;
    juce::AudioBuffer<float> buffer (3, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);

    for (int round = 0; round < 6; ++round)
    {
        // Rack edits are applied on the message thread between rounds.
        p.processor.fxmain.setProperty ("F_Z0_b0", round % 2 == 0 ? "FX:34,10,35" : "FX:10,36,37", nullptr);
        pump (60);

        qotest::AllocationCounter counter;
        for (int b = 0; b < 50; ++b)
        {
            info.setIsPlaying (b % 17 != 0);
            info.setIsLooping (true);
            info.setBpm (100.0 + b);
            info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 0.0, 2.0 });
            info.setPpqPosition (std::fmod (b * 0.1, 2.0));
            for (int ch = 0; ch < 3; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);
            p.processor.processBlock (buffer, midi);
        }
        EXPECT_EQ (counter.getCount(), 0u) << "round " << round;
    }
}
