/*
 * Runs the state-variable filter engine through its block interface and compares what comes out
 * with an analytic model of the oversampled filter. SvfRig owns the parameter models, the display
 * and the engine, and prepares the engine before any audio is processed; tests then write
 * parameters into the models, and the engine picks them up as it processes. Further tests cover
 * the lookup tables, the cutoff glide, posts to the display, latency, allocation and behaviour on
 * loud input.
 */
#include "engine/filter/Filter_SvfEngine.h"
#include "FilterSectionTestSupport.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;
using namespace filtersectiontest;

namespace svfenginetest
{
/** Resonance positions on points of the 128-point resonance table, where it is exact. */
constexpr float resoOnPoint64 = 64.0f / 127.0f;
constexpr float resoOnPoint100 = 100.0f / 127.0f;

struct SvfRig
{
    // Parameters still hold their defaults when prepare runs. A test changes them afterwards and
    // before the first block, so the cutoff starts its glide from the bottom of a fresh engine.
    explicit SvfRig (double rate = 44100.0, juce::uint32 blockSize = 64)
    {
        engine.prepare ({ rate, blockSize, 2 });
    }

    // The returned function captures the rig by pointer, so the rig has to outlive it.
    BlockProcessor processor()
    {
        return [this] (juce::dsp::AudioBlock<float>& block)
        { engine.process (juce::dsp::ProcessContextReplacing<float> (block)); };
    }

    /** Runs n samples of silence through the engine. */
    void runSilence (int n)
    {
        // The block is passed on in one piece, so n must not exceed the block size given to
        // prepare. This buffer is allocated on each call, which rules the helper out while
        // allocations are being counted.
        juce::AudioBuffer<float> buffer (2, n);
        buffer.clear();
        juce::dsp::AudioBlock<float> block (buffer);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    // The engine is built from these objects and keeps reading them, so they are declared before
    // it: members are constructed in this order and destroyed in reverse.
    Models models;
    Filter_SvfDisplay display;
    Filter_SvfEngine engine { models.filter, models.mod, models.fx, models.seq, display };
};

::testing::AssertionResult magnitudeMatches (Complex measured, Complex expected, double relTolerance)
{
    // Phase is ignored, and the expected response must not be zero because it is the divisor.
    const auto ratio = std::abs (measured) / std::abs (expected);
    // A tolerance of 4.0e-3 is about 0.035 dB. A NaN ratio makes this comparison false and so ends
    // up as a failure.
    if (std::abs (ratio - 1.0) <= relTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "measured " << toDb (std::abs (measured)) << " dB, expected "
                                         << toDb (std::abs (expected)) << " dB";
}

TEST (Filter_SvfEngine, SteadyStateResponseMatchesTheOversampledDesign)
{
    struct Row
    {
        double hostRate;
        float morph;
        // The frequency that the cutoff position maps to, half of where the filter really turns.
        // The core derives its coefficient from the host rate but runs at twice that rate: tan (π
        // · 250 / 44100) equals tan (π · 500 / 88200), so 250 is heard as 500 Hz.
        double mappedCutoff;
        float resoPos;
        double frequency;
    };

    const Row rows[] = {
        // low-pass, realised cutoff 500 Hz
        { 44100.0, 0.0f, 250.0, 0.0f, 150.0 },
        { 44100.0, 0.0f, 250.0, 0.0f, 500.0 },
        { 44100.0, 0.0f, 250.0, 0.0f, 2000.0 },
        { 44100.0, 0.0f, 250.0, resoOnPoint100, 500.0 },
        // band-pass, realised centre 2 kHz
        { 44100.0, 0.5f, 1000.0, resoOnPoint64, 1000.0 },
        { 44100.0, 0.5f, 1000.0, resoOnPoint64, 2000.0 },
        { 44100.0, 0.5f, 1000.0, resoOnPoint64, 4000.0 },
        // high-pass, realised cutoff 6 kHz
        { 48000.0, 1.0f, 3000.0, resoOnPoint100, 2000.0 },
        { 48000.0, 1.0f, 3000.0, resoOnPoint100, 6000.0 },
        { 48000.0, 1.0f, 3000.0, resoOnPoint100, 10000.0 },
        // the morph crossfades neighbouring outputs
        { 44100.0, 0.25f, 1000.0, resoOnPoint64, 1500.0 },
        { 44100.0, 0.25f, 1000.0, resoOnPoint64, 3000.0 },
        { 44100.0, 0.75f, 1000.0, resoOnPoint64, 1500.0 },
        { 44100.0, 0.75f, 1000.0, resoOnPoint64, 3000.0 },
        // at 192 kHz the audio is still oversampled twice: the cutoff is still realised doubled
        { 192000.0, 0.0f, 2000.0, 0.0f, 4000.0 },
        { 192000.0, 0.0f, 2000.0, 0.0f, 12000.0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.hostRate << " Hz, morph " << row.morph << ", mapped cutoff "
                                         << row.mappedCutoff << ", reso " << row.resoPos << ", at " << row.frequency);
        // Each row gets a fresh rig, so no filter state or half-finished glide carries over from
        // the row before.
        SvfRig rig (row.hostRate);
        rig.models.filter.svfCutoff.value = cutoffPositionFor (row.mappedCutoff, row.hostRate);
        rig.models.filter.svfReso.value = row.resoPos;
        rig.models.filter.svfMorph.value = row.morph;

        SineRun run;
        run.sampleRate = row.hostRate;
        const auto measured = measureSine (rig.processor(), row.frequency, run);
        const auto expected = svfEngineResponse (row.morph, row.mappedCutoff, qForResonance (resonanceAt (row.resoPos)),
                                                row.frequency, row.hostRate);

        EXPECT_TRUE (magnitudeMatches (measured[0], expected, 4.0e-3));
        EXPECT_TRUE (magnitudeMatches (measured[1], expected, 4.0e-3)) << "centred offset: both channels alike";
    }
}

// The rows follow a shift of (2 · offset − 1) · (range + 1) octaves. Offset 0.75 with range 2
// gives 0.5 · 3 = 1.5 octaves, so 1000 Hz becomes 2828.427 Hz. For the held rows, 4000 · 8 = 32000
// is cut to 0.49 · 44100 = 21609, and 100 / 8 = 12.5 is raised to 20.
TEST (Filter_SvfEngine, OffsetMovesTheRightChannelByOctavesWithinItsBounds)
{
    struct Row
    {
        float offset;
        int range;
        double mappedCutoff;
        double rightMapped; // the right channel's mapped cutoff
        double frequency;
    };

    const Row rows[] = {
        { 1.0f, 0, 1000.0, 2000.0, 2000.0 },     // +1 octave
        { 0.0f, 1, 1000.0, 250.0, 500.0 },       // −2 octaves
        { 0.75f, 2, 1000.0, 2828.427, 4000.0 },  // +1.5 octaves
        { 1.0f, 2, 4000.0, 21609.0, 16000.0 },   // +3 octaves, held at min (0.49 · rate, 22 kHz)
        { 0.0f, 2, 100.0, 20.0, 100.0 },         // −3 octaves, held at 20 Hz
    };

    constexpr double rate = 44100.0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "offset " << row.offset << ", range " << row.range);
        SvfRig rig (rate);
        rig.models.filter.svfCutoff.value = cutoffPositionFor (row.mappedCutoff, rate);
        rig.models.filter.svfOffset.value = row.offset;
        rig.models.filter.svfOffsetRange = row.range;

        SineRun run;
        run.sampleRate = rate;
        const auto measured = measureSine (rig.processor(), row.frequency, run);
        // Resonance and morph are left at their defaults, so both channels are compared with a
        // low-pass at resonance 0 and differ only in cutoff.
        const auto q = qForResonance (0.0);

        EXPECT_TRUE (magnitudeMatches (measured[0], svfEngineResponse (0.0f, row.mappedCutoff, q, row.frequency, rate), 4.0e-3))
            << "left keeps the mapped cutoff";
        EXPECT_TRUE (magnitudeMatches (measured[1], svfEngineResponse (0.0f, row.rightMapped, q, row.frequency, rate), 4.0e-3))
            << "right is offset";
    }
}

TEST (Filter_SvfEngine, TablesSpanTheirRanges)
{
    struct Row
    {
        double rate;
        float topHz;
    };
    // The top of the cutoff table depends on the rate: half the rate at 32 kHz, 22 kHz at 44.1 and
    // 96 kHz, and 8 kHz rather than 4 kHz at a rate of 8 kHz.
    const Row rows[] = { { 8000.0, 8000.0f }, { 32000.0, 16000.0f }, { 44100.0, 22000.0f }, { 96000.0, 22000.0f } };

    for (const auto& row : rows)
    {
        SvfRig rig (row.rate);
        EXPECT_NEAR (rig.engine.mapCutoff (0.0f), 20.0f, 1.0e-3f) << row.rate;
        EXPECT_NEAR (rig.engine.mapCutoff (1.0f), row.topHz, row.topHz * 1.0e-5f) << row.rate;
        // The cutoff scale is exponential, so the middle position gives the geometric mean: √(20 ·
        // 22000) is about 663 Hz. The tolerance is wider than at the ends because this value is
        // interpolated.
        EXPECT_NEAR (rig.engine.mapCutoff (0.5f), std::sqrt (20.0f * row.topHz), std::sqrt (20.0f * row.topHz) * 2.0e-4f)
            << "geometric mean, between table points, " << row.rate;
    }

    SvfRig rig;
    EXPECT_FLOAT_EQ (rig.engine.mapReso (0.0f), 0.0f);
    // The top entry stops just short of 1, which keeps the highest Q finite.
    EXPECT_FLOAT_EQ (rig.engine.mapReso (1.0f), 0.99998f);
    EXPECT_NEAR (qForResonance (rig.engine.mapReso (1.0f)), 158.1, 0.1) << "the top resonance gives Q about 158";
    EXPECT_NEAR (rig.engine.mapReso (resoOnPoint64), resonanceAt (resoOnPoint64), 1.0e-6);
}

TEST (Filter_SvfEngine, CutoffGlidesFromTheBottomOfAFreshEngine)
{
    // With smooth s the cutoff moves by a = 0.693147 / (R · (0.000002 + 0.000078 · Σ s^k, k < 12))
    // of the remaining distance per 64-sample oversampled sub-block (32 host samples).
    struct Row
    {
        float smooth;
        double coefficient;
    };
    // The coefficients come to about 0.0982, 0.0693 and 0.00838, so more smoothing means a slower
    // glide. The sum of powers is written as (1 − s^12) / (1 − s), which would be 0 / 0 at s = 1;
    // the last row therefore uses 0.999999, where the sum is almost 12.
    const Row rows[] = {
        { 0.0f, 0.693147 / (88200.0 * 0.00008) },
        { 0.3f, 0.693147 / (88200.0 * (0.000002 + 0.000078 * (1.0 - std::pow (0.3, 12)) / 0.7)) },
        { 1.0f, 0.693147 / (88200.0 * (0.000002 + 0.000078 * (1.0 - std::pow (0.999999, 12)) / 0.000001)) },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "smooth " << row.smooth);
        SvfRig rig;
        rig.models.filter.svfCutoff.value = 1.0f;
        rig.models.filter.svfSmooth.value = row.smooth;

        // Tracks the glide in the 0 to 1 cutoff position, not in Hz. With smooth 0 the first step
        // reaches 0.0982, which is 20 · 1100^0.0982, about 39.8 Hz.
        double position = 0.0;
        for (int subBlocks = 1; subBlocks <= 3; ++subBlocks)
        {
            // Exactly one oversampled sub-block, so the engine takes one glide step for each pass
            // of this loop.
            rig.runSilence (32);
            position += (1.0 - position) * row.coefficient;
            EXPECT_NEAR (rig.engine.getSmoothingCoef(), row.coefficient, row.coefficient * 1.0e-5);

            // 1100 is the span of the table at 44.1 kHz, 22000 / 20.
            const auto hz = 20.0 * std::pow (1100.0, position);
            EXPECT_NEAR (rig.engine.getCore().getG (0), std::tan (pi * hz / 44100.0), std::tan (pi * hz / 44100.0) * 2.0e-4)
                << "after " << subBlocks << " sub-blocks";
        }
    }
}

TEST (Filter_SvfEngine, PostsItsDisplayValuesOnlyWhenTheyChange)
{
    SvfRig rig;
    rig.models.filter.svfCutoff.value = 0.5f;
    rig.models.filter.svfSmooth.value = 0.0f;

    rig.runSilence (64);
    EXPECT_TRUE (rig.display.refresh()) << "the first block always posts";

    // 2000 blocks of 64 samples are about 2.9 seconds, or 4000 glide steps that each cover nearly
    // a tenth of what remains, which is enough for the cutoff to stop changing.
    for (int i = 0; i < 2000; ++i)
        rig.runSilence (64);
    // Clears whatever was posted during the glide, so that the next check sees only the block that
    // follows.
    rig.display.refresh();
    rig.runSilence (64);
    EXPECT_FALSE (rig.display.refresh()) << "settled values post nothing";

    // The morph is noted before the block moves its ramp, so a change shows from the next block.
    rig.models.filter.svfMorph.value = 0.5f;
    rig.runSilence (64);
    rig.runSilence (64);
    EXPECT_TRUE (rig.display.refresh()) << "a moving morph posts";
}

TEST (Filter_SvfEngine, LatencyIsTheOversamplersInWholeSamples)
{
    Models models;
    Filter_SvfDisplay display;
    Filter_SvfEngine engine (models.filter, models.mod, models.fx, models.seq, display);
    EXPECT_EQ (engine.getLatencySamp(), 0) << "before prepare";

    engine.prepare ({ 48000.0, 256, 2 });
    // Built for two channels with one doubling stage, the polyphase IIR filter, normal quality and
    // no rounding to integer latency. The latency can therefore be fractional, and the cast drops
    // the fraction.
    juce::dsp::Oversampling<float> reference (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    EXPECT_EQ (engine.getLatencySamp(), (int) reference.getLatencyInSamples());
    // Without this check the comparison above would also pass if both values were cut down to 0.
    EXPECT_GT (engine.getLatencySamp(), 0);
}

TEST (Filter_SvfEngine, ProcessAndResetAllocateNothing)
{
    SvfRig rig (48000.0, 512);
    rig.models.filter.svfOffset.value = 0.8f;
    rig.models.filter.svfDrive.value = 0.7f;
    rig.models.filter.svfDrivePos = 1;
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    // One impulse puts a real signal through the filter and drive, rather than silence alone.
    buffer.setSample (0, 0, 1.0f);
    juce::dsp::AudioBlock<float> block (buffer);

    // Created after the rig and buffer, whose own allocations would otherwise be counted.
    qotest::AllocationCounter counter;
    // Uses every multiple of 64 up to the prepared size, because hosts may send shorter blocks
    // than the maximum.
    for (size_t length = 64; length <= 512; length += 64)
    {
        auto sub = block.getSubBlock (0, length);
        rig.engine.process (juce::dsp::ProcessContextReplacing<float> (sub));
    }
    rig.engine.reset();
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (Filter_SvfEngine, LoudInputStaysFiniteAndBounded)
{
    SvfRig rig (44100.0, 256);
    rig.models.filter.svfReso.value = 1.0f;
    rig.models.filter.svfMorph.value = 0.5f;
    rig.models.filter.svfCutoff.value = 0.6f;
    rig.models.filter.svfDrive.value = 1.0f;
    rig.models.filter.svfDrivePos = 1;

    auto noise = makeNoise (2, 256, 20.0f);
    float peak = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        // Processing replaces the buffer's contents, so each round starts from a new copy of the
        // noise instead of feeding the output back in.
        auto buffer = noise;
        juce::dsp::AudioBlock<float> block (buffer);
        rig.engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        // The maximum runs over all 200 blocks, so one high or infinite peak at any point fails
        // the limit below.
        peak = std::max (peak, peakOrInfinity (buffer));
    }
    EXPECT_LT (peak, 4.0f) << "drive after the filter ends in a soft clip at 1; the down-sampler may overshoot it";
}
} // namespace svfenginetest
