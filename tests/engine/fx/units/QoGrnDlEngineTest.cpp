#include "engine/fx/units/DelayTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using delaytest::DelayHarness;
using fxracktest::StereoSignal;

constexpr FxId grainDelay = 2;
constexpr int second = 48000;

/** A grain delay of one second with its grain section set up. */
struct GrainHarness : DelayHarness
{
    GrainHarness() : DelayHarness (grainDelay), grain (models.fx.grnDl) { record.time.value = 1.0f; }
    GrnDlData& grain;
};
} // namespace

TEST (QoGrnDlEngine, PositionAShiftsOnceAndPositionBShiftsEveryPass)
{
    // A 0.4 s burst of 300 Hz, an octave up: in position A every echo sounds at 600 Hz; in
    // position B the first echo at 600 Hz and the next, shifted again, at 1200 Hz.
    struct Case
    {
        int place;
        double firstHz, secondHz;
    };
    for (const auto& c : { Case { 0, 600.0, 600.0 }, Case { 1, 600.0, 1200.0 } })
    {
        SCOPED_TRACE (c.place == 0 ? "position A" : "position B");
        GrainHarness h;
        h.grain.grainPitch.value = 12.0f;
        h.record.feedback.value = 0.5f;
        h.grain.grainPlace = c.place;
        h.unit->reset();

        auto signal = delaytest::sines (2 * second + 16000, 300.0, 0.5f);
        std::fill (signal.left.begin() + 19200, signal.left.end(), 0.0f);
        std::fill (signal.right.begin() + 19200, signal.right.end(), 0.0f);
        h.run (signal);

        // The grains turn at p / length = 12.9 Hz; the peak may sit a line or two (one per
        // shift) off the shifted frequency.
        EXPECT_NEAR (delaytest::dominantHz (signal.left, second + 4800, second + 14400, 200.0, 1500.0), c.firstHz, 15.0);
        EXPECT_NEAR (delaytest::dominantHz (signal.left, 2 * second + 6000, 2 * second + 15000, 200.0, 1500.0), c.secondHz, 30.0);
    }
}

TEST (QoGrnDlEngine, TuneFineAndModulationSetTheShift)
{
    // Semitones n = tune (twelve per unit of modulation, held to ±12) plus fine (±half a
    // semitone about 0.5; 0 gives −0.49999): a 400 Hz input comes out at 400 · 2^(n/12).
    struct Case
    {
        const char* name;
        float tune, fine, tuneModulation;
        double semitones;
    };
    const Case cases[] = {
        { "octave up", 12.0f, 0.5f, 0.0f, 12.0 },
        { "octave down", -12.0f, 0.5f, 0.0f, -12.0 },
        { "fine 0", 0.0f, 0.0f, 0.0f, -0.49999 },
        { "fine 1", 0.0f, 1.0f, 0.0f, 0.499999 },
        { "fifth plus half a unit of modulation", -1.0f, 0.5f, 0.5f, 5.0 },
        { "modulation beyond the top", 8.0f, 0.5f, 0.9f, 12.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        GrainHarness h;
        h.record.time.value = 0.0f; // 30 ms
        h.grain.grainPitch.value = c.tune;
        h.grain.grainFine.value = c.fine;
        if (c.tuneModulation != 0.0f)
            h.modulate (h.grain.grainPitch, 1.0f, c.tuneModulation); // curve 1: depth³ × source
        h.unit->reset();

        auto signal = delaytest::sines (second + 24000, 400.0, 0.5f);
        h.run (signal);
        // The spectrum is a comb of lines spaced by the grain rate |p| / 77.5 ms; its peak lies
        // within one line of the shifted frequency.
        const auto ratio = std::pow (2.0, c.semitones / 12.0);
        const auto grainRateHz = std::abs (ratio - 1.0) / 0.0775;
        EXPECT_NEAR (delaytest::dominantHz (signal.left, 24000, second + 24000, 320.0 * ratio, 480.0 * ratio), 400.0 * ratio,
                     grainRateHz + 1.0);
    }
}

TEST (QoGrnDlEngine, ItsFeedbackEntersWithAPlusSign)
{
    // With grain off the unit is the simple delay but for the sign of its feedback: the echoes
    // of an impulse keep their sign, and invert makes them alternate.
    for (const bool invert : { false, true })
    {
        SCOPED_TRACE (invert ? "inverted" : "plain");
        GrainHarness h;
        h.grain.grainOn = false;
        h.record.feedback.value = 0.5f;
        h.record.invertFeedback = invert;
        const auto out = h.impulse (110000).left;

        const auto first = delaytest::peakIn (out, 1000, 60000);
        const auto next = delaytest::peakIn (out, 60000, 110000);
        EXPECT_NEAR (first.index, second, 1);
        EXPECT_NEAR (next.index, 2 * second, 1);
        EXPECT_EQ ((first.value > 0.0f) == (next.value > 0.0f), ! invert) << first.value << " then " << next.value;
    }
}
