/*
 * Drives one 2D LFO unit through the shared engine rig and compares its two recorded channels with
 * closed formulas of the phase angle. The rig stores figure, shape and size before the first block
 * runs; a test then runs some samples, turns a sample index into an angle and checks the outputs
 * against curves scaled by one half. Other checks cover the size control, the display values,
 * clamped figure numbers and power off.
 */
#include "ModEngineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace twodlfotest
{
using modenginetest::ModEngineRig;

constexpr ModId unitId = 33;        // unit 1: X on channel 34, Y on channel 35
constexpr int shapeRamp = 512;      // the shape control's ramp from 0 after preparation
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** 2D LFO unit 1 synced to quarter notes at 120 bpm with the host stopped: its phase runs from
    0 at 2 Hz, 1 / 24000 of a cycle per sample at 48 kHz. */
struct TwodLfoRig : ModEngineRig
{
    explicit TwodLfoRig (int figure, float shape = 0.0f, float size = 1.0f) : ModEngineRig (unitId)
    {
        // The order of these two calls fixes the index used with output: 0 is X and 1 is Y.
        watch (34);
        watch (35);
        auto& data = record();
        data.shape = figure;
        data.shapeAmount.value = shape;
        data.size.value = size;
        data.sync = true;
        data.syncRate.value = 9.0f;
    }

    TwodLfoData& record() { return mod.twodLfo[1]; }

    // Sample 12000 lies about half a cycle on, so its angle is near π; phaseAt also takes in the
    // clock's start-up lag.
    static double angleAt (size_t i) { return twoPi * modenginetest::phaseAt (i, 1.0 / 24000.0); }
};

using Curve = std::function<double (double)>;
} // namespace twodlfotest

using namespace twodlfotest;

TEST (QoTwodLfoEngine, FiguresTraceTheirCurvesWithinHalfTheSize)
{
    struct Case
    {
        int figure;
        Curve x, y;
    };

    const auto cube = [] (double v) { return v * v * v; };
    const auto limacon = [] (double a) { return 0.7 * std::cos (a) + 0.3; };
    const Case cases[] = {
        { 4, [] (double a) { return std::cos (a); }, [] (double a) { return std::sin (a); } },           // circle
        { 0, [] (double a) { return std::sin (a); }, [] (double a) { return std::sin (2.0 * a); } },     // figure eight
        { 1, [=] (double a) { return cube (std::cos (a)); }, [=] (double a) { return cube (std::sin (a)); } },   // astroid
        { 3, [=] (double a) { return limacon (a) * std::cos (a); }, [=] (double a) { return limacon (a) * std::sin (a); } },
    };

    for (const auto& c : cases)
    {
        TwodLfoRig rig (c.figure);
        // With 24000 samples to a cycle this is one and a quarter turns, so the comparison also
        // runs over the phase wrap.
        rig.run (30000);
        for (size_t i = 256; i < 30000; i += 173)
        {
            const auto a = TwodLfoRig::angleAt (i);
            ASSERT_NEAR (rig.output (0)[i], 0.5 * c.x (a), 2.0e-3) << "figure " << c.figure << " X at sample " << i;
            ASSERT_NEAR (rig.output (1)[i], 0.5 * c.y (a), 2.0e-3) << "figure " << c.figure << " Y at sample " << i;
        }
    }
}

TEST (QoTwodLfoEngine, SizeScalesTheFigureAndTheDisplayShowsItUnhalved)
{
    for (const auto size : { 1.0f, 0.5f, 0.1f })
    {
        TwodLfoRig rig (4, 0.0f, size);
        rig.run (24000);

        // The circle keeps radius size / 2 at every sample.
        const auto radius = 0.5 * std::min (size, 0.9999999f);
        // The squares of cosine and sine add up to 1 at any angle, so the radius does not depend
        // on the exact phase. That allows a bound of 1e-5 instead of the 2e-3 used against the
        // curves.
        for (size_t i = 0; i < 24000; ++i)
            ASSERT_NEAR (std::hypot (rig.output (0)[i], rig.output (1)[i]), radius, 1.0e-5) << "size " << size;

        // The display holds the newest sample at twice the output: at size 0.5 the outputs circle
        // at radius 0.25 and the display at 0.5.
        EXPECT_FLOAT_EQ (rig.record().dispX.load(), 2.0f * rig.output (0).back());
        EXPECT_FLOAT_EQ (rig.record().dispY.load(), 2.0f * rig.output (1).back());
    }
}

TEST (QoTwodLfoEngine, ShapeTurnsTheXAndYPhasesApart)
{
    // On the circle the shape angle φ = shape × π turns X forwards and Y backwards: a quarter
    // of the range flattens it onto the diagonal Y = −X; the whole range mirrors it.
    struct Case
    {
        float shape;
        Curve x, y;
    };

    // Shape 0.25 gives φ = π/4: X = cos(a + π/4) and Y = sin(a − π/4), which equals −cos(a + π/4).
    // Shape 1 gives φ = π, which flips the sign of both.
    const Case cases[] = {
        { 0.25f, [] (double a) { return std::cos (a + 0.25 * juce::MathConstants<double>::pi); },
          [] (double a) { return -std::cos (a + 0.25 * juce::MathConstants<double>::pi); } },
        { 1.0f, [] (double a) { return -std::cos (a); }, [] (double a) { return -std::sin (a); } },
    };

    for (const auto& c : cases)
    {
        TwodLfoRig rig (4, c.shape);
        rig.run (24000);
        for (size_t i = shapeRamp; i < 24000; i += 151)
        {
            const auto a = TwodLfoRig::angleAt (i);
            ASSERT_NEAR (rig.output (0)[i], 0.5 * c.x (a), 2.0e-3) << "shape " << c.shape << " at sample " << i;
            ASSERT_NEAR (rig.output (1)[i], 0.5 * c.y (a), 2.0e-3) << "shape " << c.shape << " at sample " << i;
        }
    }
}

TEST (QoTwodLfoEngine, FigureIndexFromADamagedFileIsClamped)
{
    struct Case
    {
        int stored, played;
    };

    for (const auto c : { Case { 9, 5 }, Case { 6, 5 }, Case { -2, 0 } })
    {
        TwodLfoRig damaged (c.stored, 0.3f), valid (c.played, 0.3f);
        // Both rigs run alike from the same start, so the outputs must match exactly, without a
        // tolerance.
        damaged.run (5000);
        valid.run (5000);
        EXPECT_EQ (damaged.output (0), valid.output (0)) << "figure " << c.stored;
        EXPECT_EQ (damaged.output (1), valid.output (1)) << "figure " << c.stored;
    }
}

TEST (QoTwodLfoEngine, PowerOffClearsBothChannels)
{
    TwodLfoRig rig (4);
    // By now the circle has turned far enough that X and Y are both off zero, so channels that
    // merely held their last value would fail below.
    rig.run (2000);
    rig.record().power = false;
    rig.run (512);

    for (size_t k = 0; k < 2; ++k)
        EXPECT_TRUE (std::all_of (rig.output (k).end() - 512, rig.output (k).end(), [] (float v) { return v == 0.0f; }));
}
