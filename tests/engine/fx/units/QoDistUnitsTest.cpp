#include "engine/fx/FxRackTestSupport.h"
#include "dsp/QoOversampler2x.h"
#include "engine/fx/units/QoDistEngineBase.h"

#include <gtest/gtest.h>

// The frame the oversampled distortion units share: latency, the latency-matched mix and the
// delayed gate copy, checked on every unit that runs at twice the host rate.

namespace distunitstest
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

/** Each unit set near-linear at a small level: the clipper's "Soft" curve, "OverDrive" at
    drive 0, the folder's gain of 1.55 at drive 0, the pulse modulator at its top step... */
struct Row
{
    FxId id;
    void (*linearise) (FxDataHandler&);
    float wetGain; // the unit's small-signal gain with mix 1
};

const Row rows[] = {
    { 21, [] (FxDataHandler& fx) { fx.clip.clipMode = 1; fx.clip.lpCutoff = 1.0f; fx.clip.mix.value = 0.5f; }, 1.0f },
    { 22, [] (FxDataHandler& fx) { fx.odDist.mix.value = 0.5f; }, 1.0f },
    { 23, [] (FxDataHandler& fx) { fx.wavefolder.lpCutoff = 1.0f; fx.wavefolder.mix.value = 0.5f; }, 1.547f },
};

TEST (QoDistUnits, ReportTheOversamplerLatencyOnlyOncePrepared)
{
    for (const FxId id : { 21, 22, 23, 24 })
    {
        fxracktest::FxModels models;
        const auto unbuilt = QoFxUnitFactory().create (id, models.deps());
        ASSERT_NE (unbuilt, nullptr) << id;
        EXPECT_EQ (unbuilt->getNumLatency(), 0) << id;

        UnitHarness rig (id);
        EXPECT_EQ (rig.unit->getNumLatency(), 2) << id;
    }
    UnitHarness lofi (20);
    EXPECT_EQ (lofi.unit->getNumLatency(), 0);
}

TEST (QoDistUnits, HalfMixAddsDryAndWetInPhase)
{
    // Mix 0.5: wet share 0.5^1.5, gains √0.354 and √0.646 (square-root rule). Aligned, dry and
    // wet add up at every frequency; a dry path ahead of the wet one would comb (at 10 kHz two
    // samples are 160° apart).
    const auto wetShare = std::pow (0.5f, 1.5f);
    for (const auto& row : rows)
    {
        for (const double hz : { 500.0, 4000.0, 10000.0 })
        {
            UnitHarness rig (row.id);
            row.linearise (rig.models.fx);
            auto signal = StereoSignal::sines (8192, hz, 0.01f, hz, 0.01f);
            rig.run (signal);
            const auto expected = 0.01f * (std::sqrt (1.0f - wetShare) + std::sqrt (wetShare) * row.wetGain);
            EXPECT_NEAR (fxracktest::steadyAmplitude (signal.left, 2000) / expected, 1.0f, 0.04f) << row.id << " at " << hz;
        }
    }
}

TEST (QoDistUnits, GateCopyIsDelayedByTheLatency)
{
    // The track's gate closed: once the gate ramps are over, the output is the input copy alone,
    // delayed as the wet path would be.
    for (const auto& row : rows)
    {
        UnitHarness rig (row.id);
        rig.models.seq.power = true;
        rig.models.seq.trackGates[1].store ({ false, -1 });
        row.linearise (rig.models.fx);
        rig.models.fx.clip.ctrlSeqTrack = rig.models.fx.odDist.ctrlSeqTrack = rig.models.fx.wavefolder.ctrlSeqTrack = 2;

        auto signal = StereoSignal::sines (4096, 1000.0, 0.5f, 1000.0, 0.5f);
        rig.run (signal);
        const auto latency = QoOversampler2x::make ({ fxracktest::sampleRate, fxracktest::maxBlock, 2 })->getLatencyInSamples();
        for (int i = 2048; i < 4096; ++i)
        {
            const auto delayed = 0.5 * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (i - latency) / fxracktest::sampleRate);
            ASSERT_NEAR (signal.left[(size_t) i], delayed, 0.005) << row.id << " at " << i;
        }
    }
}
} // namespace distunitstest
