#include "engine/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

namespace clipperunittest
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

/** Steady output peak of a 441 Hz sine through the clipper in a curve at an output position. */
float peakOut (int curve, float amplitude, float outGain)
{
    UnitHarness rig (21);
    auto& record = rig.models.fx.clip;
    record.clipMode = curve;
    record.outGain.value = outGain;
    record.lpCutoff = 1.0f;
    rig.runConstant (0.0f, 0.0f, 44100); // the low-pass glides to its switch-off
    auto signal = StereoSignal::sines (8192, 441.0, amplitude, 441.0, amplitude);
    rig.run (signal);
    return fxracktest::steadyAmplitude (signal.left, 2000);
}

TEST (QoClipperEngine, CurvesAndOutputGainAtDriveZero)
{
    // Drive 0 is unity into the curve and output 0.5 is 0 dB.
    EXPECT_NEAR (peakOut (2, 1.0f, 0.5f), 2.0f / 3.0f, 0.01f) << "Cubic saturates at 2/3";
    EXPECT_NEAR (peakOut (3, 1.0f, 0.5f), 0.9f, 0.01f) << "Sine peaks at 0.9";
    EXPECT_NEAR (peakOut (0, 0.5f, 0.5f), 0.5f, 0.01f) << "Hard passes what stays inside ±1";
    EXPECT_NEAR (juce::Decibels::gainToDecibels (peakOut (1, 0.01f, 0.0f) / peakOut (1, 0.01f, 0.5f)), -12.0f, 0.05f);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (peakOut (1, 0.01f, 1.0f) / peakOut (1, 0.01f, 0.5f)), 12.0f, 0.05f);
}
} // namespace clipperunittest
