#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoTrePan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
float frac (double x) { return (float) (x - std::floor (x)); }

/** A tremolo-pan fully wet, its LFO at a steady rate, run on a constant 1 so that the output
    is the LFO gain itself. */
struct GainRun
{
    GainRun (double rate, float lfoHz, int waveform, float shape, float offset, int seconds = 1, int channels = 2)
    {
        QoTrePan trePan;
        trePan.rate.setCurrentAndTargetValue (lfoHz);
        trePan.waveform = waveform;
        trePan.shape.setCurrentAndTargetValue (shape);
        trePan.stereoOffset.setCurrentAndTargetValue (offset);
        trePan.setWetProportion (1.0f);
        modtest::prepare (trePan, rate);
        left.assign ((size_t) (seconds * rate), 1.0f);
        right = left;
        modtest::run (trePan, left, right, 512, channels);
    }

    std::vector<float> left, right;
};
} // namespace

TEST (QoTrePan, AtShapeZeroTheGainIsTheWaveformMappedToZeroToOne)
{
    // The LFO starts from phase 0, its increment gliding in over 0.3 ms; the table (256 points)
    // rounds off the corners, so the samples next to them are left out.
    struct Case
    {
        int waveform;
        float (*value) (float p);
        std::vector<float> corners; // jumps and apexes, rounded off by the table
    };
    const Case cases[] = {
        { QoTrePan::sine, [] (float p) { return std::sin (2.0f * (float) modtest::pi * p); }, {} },
        { QoTrePan::triangle, [] (float p) { return 1.0f - 4.0f * std::abs (p - 0.5f); }, { 0.0f, 0.5f, 1.0f } },
        { QoTrePan::rampDown, [] (float p) { return 1.0f - 2.0f * frac (p + 126.0 / 127.0); }, { 1.0f / 127.0f } },
        { QoTrePan::rampUp, [] (float p) { return 1.0f - 2.0f * frac (1.0 + 126.0 / 127.0 - p); }, { 126.0f / 127.0f } },
    };
    for (const double rate : { 44100.0, 96000.0 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "waveform " << c.waveform << " at " << rate << " Hz");
            const GainRun run (rate, 3.0f, c.waveform, 0.0f, 0.0f);
            const auto phases = modtest::glidingPhases ((int) run.left.size(), 3.0, rate, (int) std::floor ((float) rate * 0.0003f));
            float largestError = 0.0f;
            for (size_t n = 0; n < run.left.size(); ++n)
            {
                const auto p = (float) phases[n];
                if (std::any_of (c.corners.begin(), c.corners.end(), [p] (float corner) { return std::abs (p - corner) < 2.0f / 255.0f; }))
                    continue;
                largestError = std::max (largestError, std::abs (run.left[n] - (0.5f + 0.5f * c.value (p))));
            }
            EXPECT_LT (largestError, 0.002f);
        }
}

TEST (QoTrePan, ShapeBendsTheSineTowardsASquare)
{
    // w = (1 + c) v / (1 − c + 2c|v|): at c = 0.99 most of the cycle sits near 0 or 1.
    const auto nearEdges = [] (const std::vector<float>& gains)
    {
        const auto count = std::count_if (gains.begin(), gains.end(), [] (float g) { return g < 0.05f || g > 0.95f; });
        return (double) count / (double) gains.size();
    };
    // A plain sine spends 1 − (2/π) asin (0.9) of its cycle beyond ±0.9.
    EXPECT_NEAR (nearEdges (GainRun (48000.0, 2.0f, QoTrePan::sine, 0.0f, 0.0f).left), 1.0 - 2.0 / modtest::pi * std::asin (0.9), 0.005);
    EXPECT_GT (nearEdges (GainRun (48000.0, 2.0f, QoTrePan::sine, 1.0f, 0.0f).left), 0.8);
}

TEST (QoTrePan, HalfACycleBetweenTheChannelsPansFromSideToSide)
{
    // The LFO's own stereo offset glides in over its first 10 ms.
    const GainRun run (48000.0, 2.0f, QoTrePan::sine, 0.0f, 0.5f);
    for (size_t n = 480; n < run.left.size(); n += 97)
        ASSERT_NEAR (run.left[n] + run.right[n], 1.0f, 0.002f) << n;
}

TEST (QoTrePan, AOneChannelBlockTakesTheLeftLfoWhateverTheOffset)
{
    const GainRun stereo (48000.0, 2.0f, QoTrePan::triangle, 0.3f, 0.5f);
    const GainRun mono (48000.0, 2.0f, QoTrePan::triangle, 0.3f, 0.5f, 1, 1);
    EXPECT_EQ (mono.left, stereo.left);
}

TEST (QoTrePan, WaveformsOutsideItsFourTablesAreHeldToThem)
{
    EXPECT_EQ (GainRun (48000.0, 2.0f, -2, 0.0f, 0.0f).left, GainRun (48000.0, 2.0f, QoTrePan::sine, 0.0f, 0.0f).left);
    EXPECT_EQ (GainRun (48000.0, 2.0f, 7, 0.0f, 0.0f).left, GainRun (48000.0, 2.0f, QoTrePan::rampUp, 0.0f, 0.0f).left);
}
