#include "engine/fx/units/QoPostFilters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** Steady-state gain of the pair for a sine at hz. */
float gainAt (QoPostFilters& filters, double rate, double hz)
{
    const auto n = (int) (rate * 0.1);
    juce::AudioBuffer<float> buffer (1, n);
    for (int i = 0; i < n; ++i)
        buffer.setSample (0, i, (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate));
    filters.reset();
    filters.process (juce::dsp::AudioBlock<float> (buffer));
    return buffer.getMagnitude (0, n / 2, n - n / 2);
}
} // namespace

TEST (QoPostFilters, CutoffsAreFirstOrderMinusThreeDbPoints)
{
    // Settled controls, then a sine at each filter's cutoff comes out 3 dB down.
    QoPostFilters filters (true);
    filters.prepare ({ 48000.0, 4800, 1 });
    for (int block = 0; block < 40; ++block)
        filters.follow (0.5f, 1.0f);
    EXPECT_NEAR (filters.getHighPassHz(), std::sqrt (20.0f * 1500.0f), 0.05f);
    EXPECT_TRUE (filters.isLowPassOff());
    EXPECT_NEAR (juce::Decibels::gainToDecibels (gainAt (filters, 48000.0, filters.getHighPassHz())), -3.01f, 0.05f);

    for (int block = 0; block < 40; ++block)
        filters.follow (0.0f, 0.5f);
    EXPECT_TRUE (filters.isHighPassOff()) << "switched off at exactly 0 where the unit asks";
    EXPECT_NEAR (filters.getLowPassHz(), std::sqrt (100.0f * 21000.0f), 0.1f);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (gainAt (filters, 48000.0, filters.getLowPassHz())), -3.01f, 0.05f);
}

TEST (QoPostFilters, ControlsGlideOneStepPerBlockAndRespectTheRate)
{
    // At 44.1 kHz a change takes trunc (0.0004 × 44100) = 17 blocks; the construction low-pass
    // of 0.99 sits near 19907 Hz.
    QoPostFilters filters (false);
    filters.prepare ({ 44100.0, 512, 2 });
    EXPECT_NEAR (filters.getLowPassHz(), 19907.0f, 5.0f);
    for (int block = 0; block < 16; ++block)
        filters.follow (0.0f, 0.99f);
    EXPECT_FALSE (filters.isHighPassOff());
    EXPECT_GT (filters.getHighPassHz(), 20.5f);
    filters.follow (0.0f, 0.99f);
    EXPECT_FLOAT_EQ (filters.getHighPassHz(), 20.0f) << "stays at 20 Hz where the unit never switches it off";

    // At 32 kHz the low-pass top is 0.495 × the rate.
    filters.prepare ({ 32000.0, 512, 2 });
    for (int block = 0; block < 20; ++block)
        filters.follow (0.0f, 0.9999f);
    EXPECT_LE (filters.getLowPassHz(), 0.495f * 32000.0f);
    EXPECT_GT (filters.getLowPassHz(), 0.49f * 32000.0f);
}
