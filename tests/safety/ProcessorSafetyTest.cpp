/*
 * Runs the whole plugin processor over 800 blocks of noise and checks that the audio side
 * allocates nothing, waits on no lock and puts out finite samples. Each round first does the
 * message thread's work, uncounted, then opens a scope in which the two counters watch a parameter
 * change, a transport jump and processBlock. The scripted play head supplies the song position and
 * moves on after each block. Counts add up over the run and are checked once at the end.
 */
#include "engine/mod/QoModEngineBase.h"
#include "model/fx/FxRackOrder.h"
#include "processor/PluginProcessor.h"
#include "safety/LockWaitCounter.h"
#include "support/AllocationCounter.h"
#include "support/RackOrderText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** A host transport the test moves by hand: it plays on block by block unless told to jump. */
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    // Reads tempo, time and position without checking that they are set, so info must hold all
    // three. At 120 BPM and 48 kHz, 512 samples add about 0.0213 quarter notes.
    void advance (int numSamples, double rate)
    {
        info.setTimeInSamples (*info.getTimeInSamples() + numSamples);
        info.setPpqPosition (*info.getPpqPosition() + numSamples * *info.getBpm() / (60.0 * rate));
    }

    // Derives the sample time from the quarter-note position so that the two agree: 512.5 quarter
    // notes at 120 BPM and 48 kHz are 12,300,000 samples.
    void jumpTo (double ppq, double rate)
    {
        info.setPpqPosition (ppq);
        info.setTimeInSamples ((juce::int64) (ppq * 60.0 * rate / *info.getBpm()));
    }

    PositionInfo info = []
    {
        PositionInfo p;
        p.setBpm (120.0);
        p.setTimeSignature (juce::AudioPlayHead::TimeSignature {});
        p.setPpqPosition (0.0);
        p.setTimeInSamples (0);
        p.setIsPlaying (true);
        return p;
    }();
};

/** Rack arrangements as the editor stores them: FX tokens are (type + 1) × 10, modulator tokens
    (ModId + 1) × 10 plus a power digit; ids the racks cannot build are skipped by them. */
struct RackVariant
{
    juce::String fxOrder;
    juce::String modOrder;
};

RackVariant everyId (bool reversed)
{
    return { rackorder::fxOrderText (rackorder::idsUpTo (numFxTypes, reversed)),
             rackorder::modOrderText (rackorder::idsUpTo (modids::count, reversed)) };
}

const RackVariant rackVariants[] = {
    everyId (false),
    everyId (true),
    { "FX:10", "MOD:" },
    { "FX:230 10 120", "MOD:11 91 531" },
};
} // namespace

TEST (ProcessorAudioSide, ProcessBlockAllocatesNothingAndTakesNoLock)
{
    constexpr double rate = 48000.0;
    constexpr int maxBlock = 512;

    QOVorbel4AudioProcessor processor;
    ScriptedPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (rate, maxBlock);
    processor.prepareToPlay (rate, maxBlock);

    auto& params = processor.getParameters();
    // The fixed seed repeats the same noise and control values on each run.
    juce::Random random (11);
    // Processing is in place, so the buffer needs as many channels as the larger of the two sides.
    juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), maxBlock);
    juce::MidiBuffer midi;
    const int sizes[] = { maxBlock, 1, 64, 17, 511, 256, 3, 128 };
    std::size_t allocations = 0, lockWaits = 0;
    int nonFiniteBlocks = 0;

    for (int b = 0; b < 800; ++b)
    {
        // The message thread's share, between blocks: the start-up and rack timers run, the
        // editor rearranges the racks and moves controls (the host hears those through JUCE's
        // own parameter road, which locks).
        if (b == 1 || b % 100 == 50)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (b == 1 ? 400 : 20);
        // Eight changes in 800 blocks use each of the four variants twice. The dispatch loop runs
        // again 50 blocks after each change.
        if (b % 100 == 0)
        {
            const auto& variant = rackVariants[(size_t) (b / 100) % std::size (rackVariants)];
            processor.fxmain.setProperty ("F_Z0_b0", variant.fxOrder, nullptr);
            processor.modmain.setProperty ("M_Z0_b0", variant.modOrder, nullptr);
        }
        if (b % 9 == 4)
            params[(b * 7) % params.size()]->setValueNotifyingHost (random.nextFloat());

        const auto n = sizes[(size_t) b % std::size (sizes)];
        // The last argument keeps the memory already allocated when the block shrinks; old samples
        // need no keeping, as noise overwrites them.
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

        {
            // Opened after the buffer is filled, so that the test's own preparation is not
            // counted.
            qotest::AllocationCounter allocationCounter;
            qotest::LockWaitCounter lockCounter;
            // Host automation delivered on the audio thread reaches the processor's dispatch.
            if (b % 3 == 0)
            {
                auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[(b * 13) % params.size()]);
                // fmod wraps the growing product back into 0 to 1: block 60 gives 1.038, hence
                // 0.038.
                processor.parameterChanged (p->paramID, p->convertFrom0to1 (std::fmod (b * 0.0173f, 1.0f)));
            }
            // Jumps alternate: block 69 goes back to the start, block 139 far ahead, block 209
            // back again.
            if (b % 70 == 69)
                playHead.jumpTo (b % 140 == 69 ? 0.0 : 512.5, rate);
            processor.processBlock (buffer, midi);
            allocations += allocationCounter.getCount();
            lockWaits += lockCounter.getCount();
        }
        // Follows processBlock, because the reported position belongs to the first sample of a
        // block.
        playHead.advance (n, rate);

        for (int ch = 0; ch < processor.getTotalNumOutputChannels(); ++ch)
            for (int i = 0; i < n; ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                {
                    ++nonFiniteBlocks;
                    // Ends the outer loop as well, so a block with many bad samples counts once.
                    ch = processor.getTotalNumOutputChannels();
                    break;
                }
    }

    processor.releaseResources();
    // The play head is declared after the processor and so destroyed before it; detaching it
    // leaves no dangling pointer.
    processor.setPlayHead (nullptr);
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (lockWaits, 0u);
    EXPECT_EQ (nonFiniteBlocks, 0);
}
