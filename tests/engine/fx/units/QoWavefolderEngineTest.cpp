/*
 * Checks the wavefolder's drive curve, its small-signal gain, the drive value it reports for
 * display and the limit on its output. The first test lets the unit settle on silence before
 * measuring, since its controls glide.
 */
#include "engine/fx/FxRackTestSupport.h"
#include "engine/fx/units/QoWavefolderEngine.h"

#include <gtest/gtest.h>

namespace wavefolderunittest
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

TEST (QoWavefolderEngine, FoldGainAndShownDrive)
{
    UnitHarness rig (23);
    auto& folder = *dynamic_cast<QoWavefolderEngine*> (rig.unit.get());
    EXPECT_NEAR (folder.foldGainFor (0.0f), 0.025f, 1.0e-6f);
    EXPECT_NEAR (folder.foldGainFor (0.9999999f), 1.02f, 1.0e-4f);

    // Drive 0: about 1.55 on a small signal, the glides having settled.
    auto& record = rig.models.fx.wavefolder;
    record.lpCutoff = 1.0f;
    rig.runConstant (0.0f, 0.0f, 44100);
    auto signal = StereoSignal::sines (8192, 441.0, 0.01f, 441.0, 0.01f);
    rig.run (signal);
    EXPECT_NEAR (fxracktest::steadyAmplitude (signal.left, 2000) / 0.01f, 1.55f, 0.02f);

    // The panel sees the drive modulation moves it to (the knob stays at 0).
    EXPECT_FLOAT_EQ (record.dispDrive.load(), 0.000001f);
    rig.modulate (record.drive, 0.5f, 0.6f);
    rig.runConstant (0.0f, 0.0f, 512);
    // The two factors give 0.5 × 0.6 = 0.3 as the upper limit; the room down to 0.2 allows for a
    // value still approaching it after 512 samples.
    EXPECT_GT (record.dispDrive.load(), 0.2f);
    EXPECT_LE (record.dispDrive.load(), 0.3f);
}

TEST (QoWavefolderEngine, OutputStaysBoundedForAnyInput)
{
    UnitHarness rig (23);
    auto& record = rig.models.fx.wavefolder;
    record.drive.value = 1.0f;
    record.outGain.value = 0.5f;
    for (const float level : { 1.3f, 2.0f, 100.0f, 1.0e6f })
    {
        // One rig serves all levels, so each starts from the state the previous one left, and
        // peaks count from the first sample.
        auto signal = StereoSignal::sines (4096, 331.0, level, 1201.0, level);
        rig.run (signal);
        EXPECT_LT (fxracktest::peak (signal.left, 0, 4096), 2.0f) << level;
        EXPECT_LT (fxracktest::peak (signal.right, 0, 4096), 2.0f) << level;
    }
}
} // namespace wavefolderunittest
