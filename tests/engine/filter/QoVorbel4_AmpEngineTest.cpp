/*
 * Each test changes the filter's pan or level parameters, pushes blocks of ones through the amp
 * engine and reads single output samples, so with an input of 1 the output is the gain itself. The
 * rig owns the data models, the modulation buffer and the engine, which refers to the models and
 * therefore picks up changes made between blocks. Gains glide to new values, so a test that wants
 * the settled gain runs a long block or resets first, and then reads a short one.
 */
#include "engine/filter/QoVorbel4_AmpEngine.h"
#include "FilterSectionTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtersectiontest;

namespace amptest
{
struct AmpRig
{
    explicit AmpRig (double rate = 48000.0)
    {
        // A new AudioBuffer holds uninitialised samples, so a modulated control would read garbage
        // without this clear.
        modSignals.clear();
        juce::dsp::AudioBlock<float> modBlock (modSignals);
        amp.setModSigBlk (modBlock);
        amp.prepare ({ rate, 512, 2 });
    }

    /** Runs a block of ones; returns the output. */
    juce::AudioBuffer<float>& run (int n, int channels = 2)
    {
        // The last argument keeps the existing storage when it is large enough, so a short block
        // after a long one does not reallocate.
        io.setSize (channels, n, false, false, true);
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (io.getWritePointer (ch), 1.0f, n);
        juce::dsp::AudioBlock<float> block (io);
        amp.process (juce::dsp::ProcessContextReplacing<float> (block));
        return io;
    }

    // Declared ahead of the engine that refers to it, so it is built first and destroyed last.
    Models models;
    juce::AudioBuffer<float> modSignals { 56, 512 };
    juce::AudioBuffer<float> io;
    QoVorbel4_AmpEngine amp { models.filter };
};

TEST (QoVorbel4_AmpEngine, PanFollowsJucesSquareRootRuleWithItsCentreAtUnity)
{
    // JUCE's square-root 3 dB rule multiplies by √2 after the law: √(2 (1 − x)) and √(2x) for
    // x = (pan + 1) / 2, so the centre gives unity (0 dB), not −3 dB.
    struct Row
    {
        float pan;
        float left, right;
    };
    const Row rows[] = {
        { 0.5f, 1.0f, 1.0f },
        { 0.0f, std::sqrt (2.0f), 0.0f },
        { 1.0f, 0.0f, std::sqrt (2.0f) },
        { 0.25f, std::sqrt (1.5f), std::sqrt (0.5f) },
        { -3.0f, std::sqrt (2.0f), 0.0f }, // out of range: held at full left
    };

    for (const auto& row : rows)
    {
        AmpRig rig;
        rig.models.filter.filterPan.value = row.pan;
        // The first block introduces the row's pan and the reset ends the glide towards it, so the
        // second block shows the settled gains.
        rig.run (16);
        rig.amp.reset();
        const auto& out = rig.run (16);
        EXPECT_NEAR (out.getSample (0, 15), row.left, 1.0e-6f) << "pan " << row.pan;
        EXPECT_NEAR (out.getSample (1, 15), row.right, 1.0e-6f) << "pan " << row.pan;
    }
}

TEST (QoVorbel4_AmpEngine, LevelIsALinearGainRampedOverFiveMilliseconds)
{
    AmpRig rig (48000.0); // 5 ms = 240 samples
    rig.models.filter.filterLevel.value = 0.5f;
    const auto& out = rig.run (480);

    // The ramp has already taken one of its 240 steps at sample 0. Sample 119 is step 120, halfway
    // from 1 to 0.5, and sample 239 is the last step.
    EXPECT_NEAR (out.getSample (0, 0), 1.0f - 0.5f / 240.0f, 1.0e-5f);
    EXPECT_NEAR (out.getSample (0, 119), 0.75f, 1.0e-5f);
    EXPECT_FLOAT_EQ (out.getSample (1, 239), 0.5f);
    EXPECT_FLOAT_EQ (out.getSample (1, 479), 0.5f);

    rig.models.filter.filterLevel.value = 3.0f;
    rig.run (480);
    EXPECT_FLOAT_EQ (rig.run (16).getSample (0, 15), 1.0f) << "level is held at 1";
}

TEST (QoVorbel4_AmpEngine, ModulationMovesPanAndLevel)
{
    AmpRig rig;
    // Source 1 (channel 0) at 0.5 with depth −1 on curve 0: −0.5.
    juce::FloatVectorOperations::fill (rig.modSignals.getWritePointer (0), 0.5f, 512);
    auto& level = rig.models.filter.filterLevel;
    level.handleParamVals ("A0_d1", 1.0f);
    level.handleParamVals ("A0_d2", -1.0f);
    rig.run (512);
    EXPECT_FLOAT_EQ (rig.run (16).getSample (0, 15), 0.5f);

    auto& pan = rig.models.filter.filterPan;
    pan.handleParamVals ("A0_c1", 1.0f);
    pan.handleParamVals ("A0_c2", -1.0f);
    rig.run (4800);
    const auto& out = rig.run (16);
    // The level modulation from above still applies, so full left reads 0.5 × 1.4142, about
    // 0.7071.
    EXPECT_NEAR (out.getSample (0, 15), 0.5f * std::sqrt (2.0f), 1.0e-6f) << "centre − 0.5 is full left";
    EXPECT_NEAR (out.getSample (1, 15), 0.0f, 1.0e-6f);
}

TEST (QoVorbel4_AmpEngine, MonoBlocksTakeTheLevelButNoPan)
{
    AmpRig rig;
    // Full left would multiply a stereo block's left channel by √2, so a pan wrongly applied to
    // mono would give about 0.354 and not 0.25.
    rig.models.filter.filterPan.value = 0.0f;
    rig.models.filter.filterLevel.value = 0.25f;
    rig.run (2048, 1);
    EXPECT_FLOAT_EQ (rig.run (16, 1).getSample (0, 15), 0.25f);
}

TEST (QoVorbel4_AmpEngine, ProcessAndResetAllocateNothing)
{
    AmpRig rig;
    rig.models.filter.filterPan.value = 0.2f;
    rig.models.filter.filterLevel.value = 0.7f;
    // Sized before the counter starts, so that the rig's own allocation is not counted.
    rig.io.setSize (2, 512);
    juce::dsp::AudioBlock<float> block (rig.io);

    qotest::AllocationCounter counter;
    rig.amp.process (juce::dsp::ProcessContextReplacing<float> (block));
    rig.amp.reset();
    EXPECT_EQ (counter.getCount(), 0u);
}
} // namespace amptest
