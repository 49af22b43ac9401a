/*
 * Runs QoSimdPhasor through single-channel blocks and compares both the samples it writes and the
 * state it leaves behind. The tests set increment, phase, offset and one-shot flag directly on the
 * phasor, then let process() advance the phase, which carries over from one call to the next.
 * Expected values come from hand-worked sequences for wrapping, one-shot and ramping runs, and
 * from the formula of a ramp for long runs cut into blocks. The last tests cover block limits,
 * allocation, and the state that prepare() and setTempo() set up.
 */
#include "dsp/QoSimdPhasor.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qotest::TestBlock;

// Setting current and target value together leaves no ramp pending, so these phasors run at a
// constant increment from their first sample.
QoSimdPhasor makePhasor (float inc, float startPhase, float offset = 0.0f, bool oneShot = false)
{
    QoSimdPhasor p;
    p.increment.setCurrentAndTargetValue (inc);
    p.phase = startPhase;
    p.phaseOffset = offset;
    p.oneShot = oneShot;
    return p;
}

std::vector<float> run (QoSimdPhasor& p, int numSamples)
{
    // The block starts at -1, which no expected output equals, so a sample that process() skips
    // shows up as a mismatch.
    TestBlock out (1, numSamples, -1.0f);
    auto block = out.block();
    p.process (block, numSamples);
    return out.samples (0);
}

struct SequenceCase
{
    const char* name;
    float inc, startPhase, offset;
    bool oneShot;
    // Its length is also the number of samples requested: six gives one group of four and a tail
    // of two.
    std::vector<float> expected;
    // The phase without the offset: 0.6 for the offset case, although its last output is 0.1.
    float endPhase;
    bool done;
};
} // namespace

TEST (QoSimdPhasor, WritesTheWorkedSequences)
{
    // The phase advances before it is written: 0.95 + 0.1 = 1.05 gives a first output of 0.05.
    // One-shot runs clamp instead: 0.9 + 0.3 = 1.2 becomes 0.9999, and an offset of 0.25 is added
    // after that, unwrapped, giving 1.2499.
    const SequenceCase cases[] = {
        { "group wrapped once, then the tail", 0.1f, 0.95f, 0.0f, false,
          { 0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f }, 0.55f, false },
        { "a lane landing on 1 stays 1", 0.25f, 0.75f, 0.0f, false,
          { 1.0f, 0.25f, 0.5f, 0.75f }, 0.75f, false },
        { "the tail wraps a phase of 1 to 0", 0.25f, 0.5f, 0.0f, false,
          { 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 0.0f }, 0.0f, false },
        { "offset shifts the output, not the phase", 0.1f, 0.0f, 0.5f, false,
          { 0.6f, 0.7f, 0.8f, 0.9f, 0.0f, 0.1f }, 0.6f, false },
        { "one-shot stops at the end value", 0.3f, 0.0f, 0.0f, true,
          { 0.3f, 0.6f, 0.9f, 0.9999f }, 0.9999f, true },
        { "one-shot tail stops at the end value", 0.2f, 0.0f, 0.0f, true,
          { 0.2f, 0.4f, 0.6f, 0.8f, 0.9999f, 0.9999f }, 0.9999f, true },
        { "one-shot short of the end", 0.1f, 0.0f, 0.0f, true,
          { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f }, 0.5f, false },
        { "one-shot with an offset ends at offset + end", 0.3f, 0.0f, 0.25f, true,
          { 0.55f, 0.85f, 1.15f, 1.2499f, 1.2499f }, 0.9999f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = makePhasor (c.inc, c.startPhase, c.offset, c.oneShot);
        const auto out = run (p, (int) c.expected.size());

        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR (out[i], c.expected[i], 1.0e-5f) << "sample " << i;

        EXPECT_NEAR (p.phase, c.endPhase, 1.0e-5f);
        EXPECT_EQ (p.oneShotDone, c.done);
    }
}

TEST (QoSimdPhasor, VectorLaneRuleAndOneShotEndAreExact)
{
    // Steps of 0.25 are exact in binary, so 0.75 + 0.25 is exactly 1 and can be compared without a
    // tolerance.
    auto p = makePhasor (0.25f, 0.75f);
    EXPECT_EQ (run (p, 4)[0], 1.0f) << "the vector path subtracts 1 only above 1";

    auto shot = makePhasor (0.3f, 0.0f, 0.0f, true);
    EXPECT_EQ (run (shot, 4)[3], QoSimdPhasor::oneShotEnd);
    // Seven more samples on the same phasor take both a full group and a tail of three, now
    // starting from the end value.
    for (auto v : run (shot, 7))
        EXPECT_EQ (v, QoSimdPhasor::oneShotEnd) << "a finished one-shot run holds its end value";
    EXPECT_TRUE (shot.oneShotDone);
}

// A steady phasor is the ramp frac (p0 + k · inc) however the samples are cut into blocks.
TEST (QoSimdPhasor, SteadyOutputIsTheAnalyticRampForAnyBlockSizes)
{
    const float increments[] = { 0.0013f, 0.037f, 0.2f };
    // Sizes below 4 have only a tail, 4 and 16 only full groups, and 5, 7 and 61 both.
    const int blockSizes[] = { 1, 2, 3, 4, 5, 7, 16, 61 };
    const float offsets[] = { 0.0f, 0.3f };

    for (auto inc : increments)
        for (auto offset : offsets)
            for (auto size : blockSizes)
            {
                SCOPED_TRACE (testing::Message() << "inc " << inc << " offset " << offset << " block " << size);
                auto p = makePhasor (inc, 0.4f, offset);
                int k = 0;

                while (k < 600)
                {
                    for (auto v : run (p, size))
                    {
                        ++k;
                        // Left unwrapped and computed in double: at increment 0.2, offset 0.3 and
                        // k = 600 it is 120.7, so the distance has to ignore whole turns. The
                        // tolerance leaves room for rounding that builds up in the float phase.
                        const auto expected = 0.4 + offset + k * (double) inc;
                        ASSERT_LT (qotest::phaseDistance (v, expected), 2.0e-4) << "sample " << k;
                        ASSERT_GE (v, 0.0f);
                        ASSERT_LE (v, 1.0f);
                    }
                }

                EXPECT_GE (p.phase, 0.0f);
                // An output may be exactly 1, but the phase kept for the next call must be below
                // 1.
                EXPECT_LT (p.phase, 1.0f);
            }
}

TEST (QoSimdPhasor, RampingIncrementStepsEverySample)
{
    struct Case
    {
        const char* name;
        float offset;
        bool oneShot;
        std::vector<float> expected;
        float endPhase;
    };

    // Increments 0.025, 0.05, 0.075, then 0.1 once the four-step ramp from 0 has landed.
    const Case cases[] = {
        { "wrapped", 0.0f, false, { 0.025f, 0.075f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f }, 0.65f },
        { "offset", 0.5f, false, { 0.525f, 0.575f, 0.65f, 0.75f, 0.85f, 0.95f, 0.05f, 0.15f }, 0.65f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        QoSimdPhasor p;
        // reset() has to precede setTargetValue(): without a ramp length the increment would jump
        // straight to its target.
        p.increment.reset (4);
        p.increment.setTargetValue (0.1f);
        p.phaseOffset = c.offset;
        const auto out = run (p, 8);

        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR (out[i], c.expected[i], 1.0e-6f) << "sample " << i;
        EXPECT_NEAR (p.phase, c.endPhase, 1.0e-6f);
    }

    // Increments 0.05 and 0.1 take the phase from 0.9 to 0.95, then to 1.05, which clamps while
    // the ramp is still going.
    QoSimdPhasor shot;
    shot.oneShot = true;
    shot.phase = 0.9f;
    shot.increment.reset (4);
    shot.increment.setTargetValue (0.2f);
    const auto out = run (shot, 6);
    EXPECT_NEAR (out[0], 0.95f, 1.0e-6f);
    EXPECT_EQ (out[1], QoSimdPhasor::oneShotEnd);
    EXPECT_EQ (out[5], QoSimdPhasor::oneShotEnd);
    EXPECT_FALSE (shot.oneShotDone) << "a ramping one-shot run clamps without reporting";
}

TEST (QoSimdPhasor, WritesNothingOutsideTheBlockOrForAnEmptyRequest)
{
    TestBlock storage (1, 8, -1.0f);
    auto whole = storage.block();
    auto firstHalf = whole.getSubBlock (0, 4);

    auto p = makePhasor (0.1f, 0.0f);
    p.process (firstHalf, 8);
    EXPECT_NEAR (storage.channel (0)[3], 0.4f, 1.0e-6f);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ (storage.channel (0)[i], -1.0f) << "a request longer than the block stops at its end";

    p.process (whole, 0);
    p.process (whole, -3);
    EXPECT_EQ (storage.channel (0)[4], -1.0f);
    // Only the four written samples moved the phase, 4 · 0.1 = 0.4; the zero and negative requests
    // left it alone.
    EXPECT_NEAR (p.phase, 0.4f, 1.0e-6f);
}

TEST (QoSimdPhasor, ProcessAllocatesNothing)
{
    TestBlock storage (1, 512);
    auto block = storage.block();
    auto steady = makePhasor (0.01f, 0.0f, 0.2f);
    auto shot = makePhasor (0.01f, 0.0f, 0.0f, true);
    QoSimdPhasor ramping;
    ramping.increment.reset (100);
    ramping.increment.setTargetValue (0.02f);

    // Counting starts once storage and phasors exist. The one-shot run passes its end after about
    // 100 of 511 samples, and the ramping run goes on for 409 samples after its ramp lands.
    qotest::AllocationCounter counter;
    steady.process (block, 512);
    shot.process (block, 511);
    ramping.process (block, 509);
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (QoSimdPhasor, PreparedForARateAndTempoItCountsTheHostsCycles)
{
    QoSimdPhasor p;
    // Phase and increment get values beforehand so that the checks show prepare() resetting the
    // first and keeping the second.
    p.phase = 0.7f;
    p.increment.setTargetValue (0.5f);
    p.prepare (48000.0, 0.005);
    EXPECT_EQ (p.phase, 0.0f);
    EXPECT_EQ (p.inverseSampleRate, 1.0f / 48000.0f);
    EXPECT_FALSE (p.increment.isSmoothing()) << "the increment stands at its target";

    // A new target ramps over 240 samples (5 ms).
    p.increment.setTargetValue (0.25f);
    auto phases = run (p, 240);
    EXPECT_FALSE (p.increment.isSmoothing());
    EXPECT_NEAR (phases[0], 0.5f - 0.25f / 240.0f, 1.0e-6f);

    // One cycle per beat at 90 bpm: a position in beats is as many cycles.
    p.setTempo (90.0f);
    // 60 / 90 s per beat · 48000 samples per second = 32000.
    EXPECT_EQ (p.samplesPerBeat, 32000.0f);
    // No sample is processed after this, so the increment has yet to ramp; the cycle count must
    // therefore follow the target, 6.5 · 32000 / 32000 = 6.5.
    p.increment.setTargetValue (1.0f / 32000.0f);
    EXPECT_NEAR (p.cyclesAtPosition (6.5), 6.5, 1.0e-6);
    EXPECT_NEAR (p.cyclesAtPosition (-1.25), -1.25, 1.0e-6);

    p.prepare (200.0, 0.005);
    EXPECT_EQ (p.sampleRate, 1000.0f) << "rates are held at 1000 Hz and above";
}
