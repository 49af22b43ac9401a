/*
 * Checks the LFO engine's phase, rate, waveforms, smoothing and power switch by running unit 0 in
 * blocks and comparing its channel or its displayed phase with values worked out beforehand. A
 * test writes the settings and the host transport first, runs blocks, then reads the result. The
 * ramp is the default shape because its output equals its phase, so the phase can be read straight
 * from the channel. Level and rate ramp up after a start; a test either runs a few blocks first or
 * adds the ramp's cost to its expectation.
 */
#include "ModEngineRig.h"

#include "engine/fx/CalcUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using modenginetest::assign;
using modenginetest::ModEngineRig;
using modenginetest::smoothedStep;

namespace
{
constexpr int blockSize = 512;

// The order matters: a value goes into the settings' waveform as a plain number, so sine is 0 and
// fourSteps is 7.
enum Shape { sine, triangle, rampUp, lateRise, zigZag, square, threeSteps, fourSteps };

/** An LFO unit 0 whose settings the test writes: unipolar ramp, level 1, no offset or smoothing. */
struct LfoRig : ModEngineRig
{
    explicit LfoRig (double rate = 48000.0) : ModEngineRig (0, rate, blockSize)
    {
        settings().waveform = rampUp;
    }

    LfoData& settings() { return mod.lfo[0]; }

    /** The host plays from position 0 at the tempo for a few blocks, so that the level ramp and
        the rate have settled, then jumps to ppq; returns the first sample of the block there. */
    float firstSampleAt (double ppq, float bpm = 120.0f)
    {
        seq.bpm = bpm;
        seq.isPlaying = true;
        double position = 0.0;
        // Four blocks are 2048 samples, far longer than the rate's 5 ms ramp, which is 240 samples
        // at 48 kHz.
        for (int b = 0; b < 4; ++b)
        {
            seq.ppqPosition = position;
            runBlock (blockSize);
            // Moves on by exactly one block in beats, 512 × 120 / (60 × 48000) = 0.0213 at 120 bpm
            // and 48 kHz, so the host looks continuous until the jump.
            position += blockSize * bpm / (60.0 * sampleRate);
        }
        seq.ppqPosition = ppq;
        runBlock (blockSize);
        return sample (0, 0);
    }

    /** Cycles per second over `seconds`, measured from the running phase the engine shows. */
    double measuredRateHz (double seconds)
    {
        run (4 * blockSize, blockSize); // level ramp and 5 ms rate ramp
        double cycles = 0.0;
        auto last = settings().dispPos.load();
        // Whole blocks only: one second at 48 kHz gives 93 blocks, or 47616 samples. The division
        // at the end uses that length rather than the requested seconds, or the cut-off remainder
        // would lower the result.
        for (int b = 0; b < (int) (seconds * sampleRate) / blockSize; ++b)
        {
            runBlock (blockSize);
            auto step = (double) settings().dispPos.load() - last;
            // The phase wraps at 1, so a negative step is one wrap: from 0.95 to 0.10 counts as
            // 0.15. This holds only while a block spans less than a cycle; at 20 Hz and 48 kHz it
            // spans 0.213.
            cycles += step < 0.0 ? step + 1.0 : step;
            last = settings().dispPos.load();
        }
        return cycles * sampleRate / (double) ((int) (seconds * sampleRate) / blockSize * blockSize);
    }
};
} // namespace

// The expected phase is the position divided by the beats per cycle, less the whole cycles. One
// bar is four beats, so 5.0 beats are 1.25 cycles and the phase is 0.25; 9 of 12 beats give 0.75.
// The tempo changes the increment but not this phase.
TEST (LfoEngine, SyncedPhaseIsTheHostPositionInCycles)
{
    struct Case
    {
        const char* what;
        double rate;
        int division, clockType;
        float bpm;
        double ppq;
        float phase; // cycles of the division the host position has run, modulo 1
    };
    const Case cases[] = {
        { "1/4 at 120 bpm: 2 Hz", 44100.0, 9, 0, 120.0f, 1.25, 0.25f },
        { "1/4, another position", 48000.0, 9, 0, 120.0f, 7.6, 0.6f },
        { "1/2: a cycle per two beats", 48000.0, 8, 0, 120.0f, 1.25, 0.625f },
        { "1 bar", 48000.0, 7, 0, 90.0f, 5.0, 0.25f },
        { "1/4 triplet: 1.5 cycles per two beats (0.666667)", 48000.0, 9, 1, 120.0f, 1.25, 0.8333338f },
        { "2 bars, dotted: 12 beats per cycle", 48000.0, 6, 2, 120.0f, 9.0, 0.75f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LfoRig rig (c.rate);
        rig.settings().sync = true;
        rig.settings().syncRate.value = (float) c.division;
        rig.settings().clockType = c.clockType;

        // The ramp's first sample is one increment past the running phase.
        const auto increment = CalcUtils::getSyncedRateHz (c.division, c.clockType, c.bpm) / (float) c.rate;
        EXPECT_NEAR (rig.firstSampleAt (c.ppq, c.bpm), c.phase + increment, 2.0e-4f);
    }
}

// At 2 Hz and 120 bpm a cycle lasts one beat, so an LFO that follows the host starts the block at
// phase 0.4 after the jump to 10.4 beats. One that ignores the jump only advances by 512 × 2 /
// 48000 = 0.0213 cycles from where it was.
TEST (LfoEngine, SyncedPhaseFollowsOnlyAnUnmodulatedRateWhileTheHostPlays)
{
    // A free-running block after a jump: the phase continues from where it was.
    auto continuesThroughAJump = [] (bool playing, bool modulated)
    {
        LfoRig rig;
        rig.settings().sync = true;
        rig.settings().syncRate.value = 9.0f;
        if (modulated)
        {
            rig.fillChannel (40, 0.0f); // a source at 0 leaves the rate as it is
            // Source numbers count from 1, so 41 reads channel 40. The assignment by itself makes
            // the rate count as modulated, and it sits on freeRate although the LFO is synced.
            assign (rig.settings().freeRate, 41, 0.5f);
        }
        rig.firstSampleAt (0.0);
        const auto before = rig.settings().dispPos.load();
        rig.seq.isPlaying = playing;
        rig.seq.ppqPosition = 10.4;
        rig.runBlock (blockSize);
        // The displayed phase wraps at 1, so the expected sum has to wrap as well.
        const auto expected = std::fmod (before + blockSize * 2.0f / 48000.0f, 1.0f);
        return std::abs (rig.settings().dispPos.load() - expected) < 1.0e-4f;
    };

    EXPECT_FALSE (continuesThroughAJump (true, false)) << "playing and unmodulated: it follows the host";
    EXPECT_TRUE (continuesThroughAJump (false, false)) << "stopped";
    EXPECT_TRUE (continuesThroughAJump (true, true)) << "rate modulated";
}

// The alignment takes place in the first block, so no settling blocks may run before it, and the
// rate's start-up ramp becomes part of the expected phase.
TEST (LfoEngine, FreeLfoAlignsOnceAsIfItHadRunSincePositionZero)
{
    LfoRig rig;
    rig.settings().freeRate.value = 64.0f / 127.0f; // a point of the rate table: exact
    rig.seq.isPlaying = true;
    rig.seq.bpm = 120.0f;
    rig.seq.ppqPosition = 4.0;
    rig.runBlock (blockSize);

    // 4.05 beats at 120 bpm are 2.025 s, 2.2524 cycles; the block then runs on from there, its
    // first 240 samples (5 ms) ramping the rate up from 0, which costs 119.5 samples' worth.
    const auto rateHz = 0.01f + 19.99f * (std::pow (300.0f, 64.0f / 127.0f) - 1.0f) / 299.0f;
    // The sum below is not wrapped, so the chosen position must leave this phase clear of 1; the
    // block adds only about 0.009.
    const auto startPhase = std::fmod (2.025f * rateHz, 1.0f);
    // With sample k of the ramp running at k / 240 of the rate, the 240 samples advance by 120.5
    // samples' worth, 119.5 short of full speed. The block therefore counts as 512 − 119.5 = 392.5
    // samples.
    EXPECT_NEAR (rig.settings().dispPos.load(), startPhase + (blockSize - 119.5f) * rateHz / 48000.0f, 2.0e-5f);

    // Later positions no longer move it.
    const auto before = rig.settings().dispPos.load();
    rig.seq.ppqPosition = 31.3;
    rig.runBlock (blockSize);
    EXPECT_NEAR (rig.settings().dispPos.load(), before + blockSize * rateHz / 48000.0f, 2.0e-4f);
}

// Modulation acts differently in the two modes. A free rate is shifted before the curve, so 0.5 +
// 0.8 × 0.625 = 1 gives 20 Hz. A synced rate gets Hz added: 2 + 0.25 × 16 = 6.
TEST (LfoEngine, RateFromTheFreeCurveOrTheDivisionAndItsModulation)
{
    struct Case
    {
        const char* what;
        bool sync;
        float value;      // free rate, or division when synced
        float bpm;
        float modSource;  // the rate control's source value at depth 1 (0: unassigned)
        double hz;
    };
    // The 1/128 case runs at 60 bpm because 1/64 is 16 Hz there, still below the limit. At 120 bpm
    // both divisions would end at 20 Hz and could not be told apart.
    const Case cases[] = {
        { "free 0: the curve's bottom", false, 0.0f, 120.0f, 0.0f, 0.01 },
        { "free 1: the curve's top", false, 1.0f, 120.0f, 0.0f, 20.0 },
        { "free 0.5: 0.01 + 19.99 (300^0.5 − 1) / 299", false, 0.5f, 120.0f, 0.0f, 1.10113 },
        { "free 0.5 plus 0.8 × 0.625 of modulation reaches the top", false, 0.5f, 120.0f, 0.625f, 20.0 },
        { "1/4 at 120 bpm", true, 9.0f, 120.0f, 0.0f, 2.0 },
        { "1/4 plus a quarter of the 1/32-note rate (16 Hz)", true, 9.0f, 120.0f, 0.25f, 6.0 },
        { "1/64 at 120 bpm is 32 Hz, limited to 20", true, 13.0f, 120.0f, 0.0f, 20.0 },
        { "1/128 counts as 1/64 here", true, 14.0f, 60.0f, 0.0f, 16.0 },
        { "a tempo of 0 counts as 10 bpm", true, 9.0f, 0.0f, 0.0f, 10.0 / 60.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LfoRig rig;
        rig.seq.bpm = c.bpm;
        rig.settings().sync = c.sync;
        (c.sync ? rig.settings().syncRate : rig.settings().freeRate).value = c.value;
        if (c.modSource != 0.0f)
        {
            rig.fillChannel (40, c.modSource);
            // The assignment belongs to freeRate in the synced cases too; syncRate only supplies
            // the division.
            assign (rig.settings().freeRate, 41, 1.0f);
        }
        // The tolerance is relative, 0.2 percent, because the rates reach from 0.01 to 20 Hz.
        EXPECT_NEAR (rig.measuredRateHz (1.0), c.hz, c.hz * 2.0e-3);
    }
}

// An offset lifts the shape by 2 × (offset − 0.5), so 0.75 turns 0.2 into 0.7. Bipolar output is
// centred on 0 and then scaled: (0.8 − 0.5) × 0.5 = 0.15. The range limits are 0 to 1 for unipolar
// output and ±0.5 for bipolar output at level 1.
TEST (LfoEngine, WaveformsAndTheirShapingAtKnownPhases)
{
    struct Case
    {
        const char* what;
        int shape;
        float phase;
        bool invert, exp, sat, bipolar;
        float offset, level, expected;
    };
    const Case cases[] = {
        { "sine starts at its minimum", sine, 0.0f, false, false, false, false, 0.5f, 1.0f, 0.0f },
        { "sine, a quarter in", sine, 0.25f, false, false, false, false, 0.5f, 1.0f, 0.5f },
        { "sine peaks half way", sine, 0.5f, false, false, false, false, 0.5f, 1.0f, 1.0f },
        { "bipolar sine at level 1: -0.5 at phase 0", sine, 0.0f, false, false, false, true, 0.5f, 1.0f, -0.5f },
        { "bipolar sine at level 1: +0.5 half way", sine, 0.5f, false, false, false, true, 0.5f, 1.0f, 0.5f },
        { "triangle", triangle, 0.75f, false, false, false, false, 0.5f, 1.0f, 0.5f },
        { "ramp", rampUp, 0.8f, false, false, false, false, 0.5f, 1.0f, 0.8f },
        { "late rise: p / (p + e^(4.3 − 10p))", lateRise, 0.5f, false, false, false, false, 0.5f, 1.0f, 0.501713f },
        { "zig-zag, first segment", zigZag, 0.2f, false, false, false, false, 0.5f, 1.0f, 0.371428f },
        { "zig-zag, falling middle", zigZag, 0.5f, false, false, false, false, 0.5f, 1.0f, 0.5f },
        { "square, second half", square, 0.7f, false, false, false, false, 0.5f, 1.0f, 1.0f },
        { "three steps", threeSteps, 0.5f, false, false, false, false, 0.5f, 1.0f, 0.5f },
        { "four steps", fourSteps, 0.6f, false, false, false, false, 0.5f, 1.0f, 0.6666667f },
        { "inverted ramp", rampUp, 0.8f, true, false, false, false, 0.5f, 1.0f, 0.2f },
        { "Exp squares", rampUp, 0.8f, false, true, false, false, 0.5f, 1.0f, 0.64f },
        { "Sat: tanh (1.5 y) / tanh 1.5", rampUp, 0.5f, false, false, true, false, 0.5f, 1.0f, 0.701707f },
        { "offset 0.75 lifts by 0.5", rampUp, 0.2f, false, false, false, false, 0.75f, 1.0f, 0.7f },
        { "offset 1 holds a unipolar output at 1", rampUp, 0.5f, false, false, false, false, 1.0f, 1.0f, 1.0f },
        { "offset 0 holds it at 0", rampUp, 0.2f, false, false, false, false, 0.0f, 1.0f, 0.0f },
        { "bipolar ramp at level 0.5", rampUp, 0.8f, false, false, false, true, 0.5f, 0.5f, 0.15f },
        { "bipolar clip at 0.5", rampUp, 0.9f, false, false, false, true, 0.8f, 1.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LfoRig rig;
        auto& s = rig.settings();
        s.sync = true;
        s.syncRate.value = 9.0f; // 2 Hz at 120 bpm: the phase is the fraction of the position
        s.waveform = c.shape;
        s.phi = c.invert;
        s.exp = c.exp;
        s.sat = c.sat;
        s.bipolar = c.bipolar;
        s.offset.value = c.offset;
        s.level.value = c.level;
        // Whole beats drop out at one cycle per beat, so 3.0 + phase lands on the phase itself.
        // The sample read is one increment later, 2 / 48000, which the tolerance covers; the
        // square and stepped shapes are read away from their edges so that this cannot change the
        // step.
        EXPECT_NEAR (rig.firstSampleAt (3.0 + c.phase), c.expected, 1.0e-3f);
    }
}

// The rising edge of the square is a unit step, so the output after it is the filter's step
// response and can be compared with the formula directly.
TEST (LfoEngine, SmoothingIsAOnePoleWithCutoffOneOverTheCurveTime)
{
    for (const auto amount : { 0.0f, 0.5f, 0.9999999f })
    {
        SCOPED_TRACE (amount);
        LfoRig rig;
        rig.settings().waveform = square;
        rig.settings().smooth.value = amount;
        rig.settings().sync = true;
        rig.settings().syncRate.value = 9.0f; // 2 Hz, not playing: rises half a cycle in

        rig.watch (0);
        rig.run (48000, blockSize);
        const auto& out = rig.output();
        // A smoothed output is already above 0 on its first sample after the edge, so the same
        // search serves each amount. If the output never rose, this would be the output's size,
        // and the ASSERT below ends the test before it is used as an index.
        const auto edge = (int) (std::find_if (out.begin(), out.end(), [] (float y) { return y > 0.0f; }) - out.begin());
        ASSERT_NEAR (edge, 12000 + 120, 2) << "12000 samples, and 120.5 more for the rate's first 5 ms ramp from 0";

        if (amount <= 1.0e-5f)
        {
            EXPECT_FLOAT_EQ (out[(size_t) edge], 1.0f) << "no smoothing";
            continue;
        }

        // The high half of the square lasts 12000 samples, so 11000 still lies before the falling
        // edge.
        for (const auto k : { 0, 100, 1000, 5000, 11000 })
            EXPECT_NEAR (out[(size_t) (edge + k)], smoothedStep (amount, k), 2.0e-3) << k << " samples after the edge";
    }
}

TEST (LfoEngine, PowerOffZeroesTheChannelAndKeepsTheDisplay)
{
    LfoRig rig;
    rig.settings().freeRate.value = 0.7f;
    rig.run (4 * blockSize, blockSize);
    const auto shown = rig.settings().dispValue.load();
    // The kept value must not be 0, or keeping the display and clearing it would look the same.
    ASSERT_GT (shown, 0.0f);

    rig.settings().power = false;
    // A single block is enough, because the output has to be 0 from its first sample, without a
    // fade.
    rig.runBlock (blockSize);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (rig.sample (0, i), 0.0f);
    EXPECT_EQ (rig.settings().dispValue.load(), shown);
    for (int ch = 1; ch < modids::count; ++ch)
        EXPECT_EQ (rig.sample (ch, 0), 0.0f) << "only its own channel is written";
}
