/*
 * Tests the phase clock without an engine: first the target rate that update() derives from
 * controls, tempo and modulation, then the phase that alignToHost() sets. update() comes first, as
 * it sets the rate that the other calls work with. Synced alignment also needs a steady block from
 * render(), while a free clock can be aligned from its target rate at once.
 */
#include "engine/mod/QoModPhaseClock.h"
#include "model/shared/SharedTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace phaseclocktest
{
using Law = QoModPhaseClock::Law;
using Controls = QoModPhaseClock::RateControls;

struct ClockRig
{
    explicit ClockRig (Law law, double rate = 48000.0)
        : clock (law, law == Law::cycle ? tables->lut0 : tables->lut2)
    {
        clock.prepare (rate);
    }

    // Must stay above clock: members are built in order of declaration, and the clock's
    // initialiser already reads the tables.
    juce::SharedResourcePointer<SharedTable> tables;
    QoModPhaseClock clock;
};
} // namespace phaseclocktest

using namespace phaseclocktest;

// The limits act on the finished rate: division 13 at 300 bpm would be 80 Hz and is held at 20,
// and 2 − 0.5 × 16 = −6 is raised to 0.001. Under the step law sixteenths at 120 bpm are 8 steps
// per second, 8 / 16 = 0.5 Hz; triplets multiply that by 1.5 and dotted notes divide it by 1.5.
TEST (QoModPhaseClock, RatesFollowTheDivisionTheFreeCurveAndTheModulation)
{
    struct Case
    {
        const char* what;
        Law law;
        // In the braces: synced, clock type, division, free rate. A synced case leaves the free
        // rate at 0, and a free one the division.
        Controls controls;
        float bpm, modAmount;
        float expectedHz;
    };

    // Step law: cycles of 16 steps. A 1/32 note lasts 1/16 s at 120 bpm, so a modulation of
    // m adds 16 m Hz to a cycle rate and m Hz to a 16-step cycle.
    const Case cases[] = {
        { "quarter notes", Law::cycle, { true, 0, 9.0f, 0.0f }, 120.0f, 0.0f, 2.0f },
        { "quarter notes, modulated", Law::cycle, { true, 0, 9.0f, 0.0f }, 120.0f, 0.25f, 6.0f },
        { "at most 20 Hz", Law::cycle, { true, 0, 13.0f, 0.0f }, 300.0f, 0.0f, 20.0f },
        { "at least 0.001 Hz", Law::cycle, { true, 0, 9.0f, 0.0f }, 120.0f, -0.5f, 0.001f },
        { "division below the range", Law::cycle, { true, 0, -5.0f, 0.0f }, 120.0f, 0.0f, 1.0f / 256.0f },
        { "division beyond the range", Law::steps, { true, 0, 40.0f, 0.0f }, 120.0f, 0.0f, 2.0f },
        { "tempo 0 counts as 10 bpm", Law::cycle, { true, 0, 7.0f, 0.0f }, 0.0f, 0.0f, 10.0f / 240.0f },
        { "free, top of the curve", Law::cycle, { false, 0, 0.0f, 1.0f }, 120.0f, 0.0f, 20.0f },
        { "free, bottom of the curve", Law::cycle, { false, 0, 0.0f, 0.0f }, 120.0f, 0.0f, 0.01f },
        { "sixteenth steps", Law::steps, { true, 0, 11.0f, 0.0f }, 120.0f, 0.0f, 0.5f },
        { "triplet sixteenth steps", Law::steps, { true, 1, 11.0f, 0.0f }, 120.0f, 0.0f, 0.75f },
        { "dotted sixteenth steps", Law::steps, { true, 2, 11.0f, 0.0f }, 120.0f, 0.0f, 1.0f / 3.0f },
        { "sixteenth steps, modulated", Law::steps, { true, 0, 11.0f, 0.0f }, 120.0f, 0.5f, 1.0f },
        { "free, 64 steps per second", Law::steps, { false, 0, 0.0f, 1.0f }, 120.0f, 0.0f, 4.0f },
        { "free, modulated to the top", Law::steps, { false, 0, 0.0f, 0.5f }, 120.0f, 0.7f, 4.0f },
        { "free, 0.01 steps per second", Law::steps, { false, 0, 0.0f, 0.0f }, 120.0f, 0.0f, 0.01f / 16.0f },
    };

    for (const auto& c : cases)
    {
        ClockRig rig (c.law);
        rig.clock.update (c.controls, c.bpm, c.modAmount);
        // A relative tolerance, because the expected rates go from 20 Hz down to 0.01 / 16 =
        // 0.000625 Hz.
        EXPECT_NEAR (rig.clock.targetRateHz(), c.expectedHz, c.expectedHz * 1.0e-4f) << c.what;
    }
}

TEST (QoModPhaseClock, AlignsToTheHostPosition)
{
    // Synced at 2 Hz and 120 bpm: one cycle per beat, taken at the rate of the last steady
    // block (none right after a restart). Free: the place it would reach had it run since
    // position 0 plus the lead.
    ClockRig rig (Law::cycle, 44100.0);
    const Controls synced { true, 0, 9.0f, 0.0f };
    rig.clock.update (synced, 120.0f, 0.0f);

    rig.clock.alignToHost (1.25f, synced, false, false, 0.0f);
    EXPECT_EQ (rig.clock.phasor.phase, 0.0f) << "no steady block yet";

    juce::AudioBuffer<float> phases (1, 512);
    juce::dsp::AudioBlock<float> block (phases);
    // 5 ms are about 221 samples at 44.1 kHz, so the ramp ends inside this block and only the next
    // is steady throughout.
    rig.clock.render (block, 512);   // the 5 ms rate ramp
    rig.clock.render (block, 512);   // steady
    // 1.25 beats last 0.625 s, which is 1.25 cycles at 2 Hz, so the phase becomes 0.25.
    rig.clock.alignToHost (1.25f, synced, false, false, 0.0f);
    EXPECT_NEAR (rig.clock.phasor.phase, 0.25f, 1.0e-5f);

    const Controls free { false, 0, 0.0f, 0.5f };
    rig.clock.update (free, 120.0f, 0.3f);
    const auto freeHz = (double) rig.clock.targetRateHz();

    // An arbitrary mark that no alignment here should produce, so an unchanged phase is easy to
    // see.
    rig.clock.phasor.phase = 0.1f;
    rig.clock.alignToHost (3.0f, free, false, false, 0.05f);
    EXPECT_EQ (rig.clock.phasor.phase, 0.1f) << "a free clock aligns only when asked";

    // The second flag asks a free clock to align. The lead is added in beats: 3 + 0.05 beats at
    // 120 bpm are 3.05 × 0.5 s.
    rig.clock.alignToHost (3.0f, free, false, true, 0.05f);
    EXPECT_NEAR (rig.clock.phasor.phase, std::fmod (3.05 * 0.5 * freeHz, 1.0), 1.0e-5);

    // The first flag drops the modulation of 0.3 from the rate before aligning, so the target rate
    // must be read after this call.
    rig.clock.alignToHost (3.0f, free, true, true, 0.05f);
    const auto unmodulatedHz = (double) rig.clock.targetRateHz();
    EXPECT_LT (unmodulatedHz, freeHz) << "the rate is reset without its modulation";
    EXPECT_NEAR (rig.clock.phasor.phase, std::fmod (3.05 * 0.5 * unmodulatedHz, 1.0), 1.0e-5);

    rig.clock.phasor.phase = 0.1f;
    // Even with the lead the position is −1.95 beats, so the phase stays although alignment is
    // asked for.
    rig.clock.alignToHost (-2.0f, free, false, true, 0.05f);
    EXPECT_EQ (rig.clock.phasor.phase, 0.1f) << "not before position 0";
}
