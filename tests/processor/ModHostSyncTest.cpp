#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace modhostsynctest
{
constexpr double rate = 48000.0;
constexpr int maxBlock = 256;
constexpr double beatsPerSample = 120.0 / (60.0 * rate);

struct TestPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

/** A processor with LFO 1 in its modulation rack, synced to quarter notes (2 Hz at 120 bpm, so
    its phase is the fractional part of the host position) and drawing a rising ramp. */
struct SyncedLfoProcessor
{
    SyncedLfoProcessor()
    {
        playHead.info.setIsPlaying (true);
        playHead.info.setBpm (120.0);
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (rate, maxBlock);

        auto& tree = processor.modmain;
        tree.setProperty ("M_A0_h0", 1.0, nullptr); // sync
        tree.setProperty ("M_A0_j0", 9.0, nullptr); // 1/4
        tree.setProperty ("M_A0_g0", 2.0, nullptr); // ramp
        tree.setProperty ("M_Z0_b0", "MOD:11", nullptr);
        processor.mainEngine->applyRackOrders();
    }

    ~SyncedLfoProcessor() { processor.setPlayHead (nullptr); }

    /** Plays a block of n samples from the host position ppq; returns the LFO channel's first
        sample of the last piece the processor ran. */
    float play (double ppq, int n)
    {
        juce::AudioBuffer<float> buffer (3, n);
        buffer.clear();
        juce::MidiBuffer midi;
        playHead.info.setPpqPosition (ppq);
        processor.processBlock (buffer, midi);
        return processor.modSigBlock.getSample (0, 0);
    }

    QOVorbel4AudioProcessor processor;
    TestPlayHead playHead;
};
} // namespace modhostsynctest

using namespace modhostsynctest;

TEST (ModHostSync, SyncedLfoPhaseFollowsTheHostPosition)
{
    SyncedLfoProcessor p;
    while (! p.processor.isReadyToProcess()) // the start-up gate's 300 ms
        p.play (0.0, maxBlock);

    // The ramp's first sample is one increment (2 Hz / 48 kHz) past the phase.
    const auto increment = 2.0 / rate;
    auto ppq = 1.25;
    for (int b = 0; b < 8; ++b, ppq += maxBlock * beatsPerSample)
    {
        const auto first = p.play (ppq, maxBlock);
        if (b >= 3) // after the level ramp and the first steady block
        {
            EXPECT_NEAR (first, std::fmod (ppq, 1.0) + increment, 1.0e-4) << "block " << b;
        }
    }

    // A jump: the next block starts at the new position.
    EXPECT_NEAR (p.play (7.6, maxBlock), 0.6 + increment, 1.0e-4);

    // A host block four times the prepared maximum: its last piece starts 768 samples later.
    EXPECT_NEAR (p.play (9.1, 4 * maxBlock), std::fmod (9.1 + 3 * maxBlock * beatsPerSample, 1.0) + increment, 1.0e-4);
}
