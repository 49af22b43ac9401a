/*
 * Drives the plate, modulated and tremolo reverbs through a harness and checks their control laws,
 * decay time, ducking and dry path. A test writes fields of the unit's record and then runs a
 * block, because the unit picks the record up while processing. Smoother targets can be compared
 * after that one block, whereas gliding values need further blocks first. Tests that compare sound
 * run a real signal and measure the output.
 */
#include "engine/fx/FxRackTestSupport.h"
#include "engine/fx/CalcUtils.h"
#include "engine/fx/units/QoModVerbEngine.h"
#include "engine/fx/units/QoReverbEngine.h"
#include "engine/fx/units/QoTremVerbEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId plateId = 31, modVerbId = 32, tremVerbId = 33;

// The reference cast throws std::bad_cast if the id built some other kind of unit, so a wrong id
// fails the test at once.
QoReverbUnitBase& reverbOf (UnitHarness& h) { return dynamic_cast<QoReverbUnitBase&> (*h.unit); }

// Returns a reference into the harness's own models, so writes reach the unit and the harness must
// outlive it. An id other than the two tested here falls through to the plate's record.
ReverbData& recordOf (UnitHarness& h, FxId id)
{
    if (id == modVerbId)
        return h.models.fx.modVerb;
    if (id == tremVerbId)
        return h.models.fx.tremVerb;
    return h.models.fx.reverb;
}

/** Runs one block of silence so the unit reads its record. */
void readRecord (UnitHarness& h, int samples = fxracktest::maxBlock)
{
    StereoSignal s (samples);
    h.run (s);
}

/** RT60 in seconds from an impulse response: Schroeder's backward-integrated energy, the line
    through its −5 and −35 dB points extended to −60 dB. */
double rt60Seconds (const StereoSignal& response, double rate)
{
    std::vector<double> tail (response.left.size());
    // Summing from the end gives a curve that never rises with time, so the first sample below a
    // level is a unique crossing even though the response itself oscillates.
    double sum = 0.0;
    for (size_t i = tail.size(); i-- > 0;)
    {
        sum += (double) response.left[i] * response.left[i] + (double) response.right[i] * response.right[i];
        tail[i] = sum;
    }
    const auto crossing = [&] (double db) {
        // The tail holds energy, hence db / 10 rather than db / 20, relative to the total energy
        // in tail[0].
        const auto level = tail[0] * std::pow (10.0, db / 10.0);
        return (double) (std::find_if (tail.begin(), tail.end(), [level] (double e) { return e < level; }) - tail.begin());
    };
    // The two points are 30 dB apart, so doubling their distance gives 60 dB: crossings at 0.1 s
    // and 0.6 s read as 1 s.
    return 2.0 * (crossing (-35.0) - crossing (-5.0)) / rate;
}
} // namespace

TEST (QoReverbUnits, SharedControlLawsInEveryUnit)
{
    for (const auto id : { plateId, modVerbId, tremVerbId })
    {
        SCOPED_TRACE (id);
        for (const auto rate : { 22050.0, 48000.0, 96000.0 })
        {
            SCOPED_TRACE (rate);
            UnitHarness h (id, rate);
            auto& record = recordOf (h, id);
            record.mix.value = 0.5f;
            record.preDelay.value = 1.0f;
            record.lpCutoff.value = 1.0f;
            record.decay.value = 1.0f;
            record.hiDamp.value = 0.0f;
            readRecord (h);

            auto& unit = reverbOf (h);
            EXPECT_NEAR (unit.getWetProportion(), 0.2333f, 0.0001f); // 0.5^2.1
            // Knob 1 gives 0.5 s (the Padé 20^x reads 19.98 at its end).
            EXPECT_NEAR (unit.getDiffuser().preDelaySmoother.getTargetValue() / rate, 0.5, 0.001);
            // At 22.05 kHz the rate sets the ceiling, 0.495 × 22050 = 10914.75 Hz; at 48 and 96
            // kHz the 20 kHz cap wins.
            EXPECT_FLOAT_EQ (unit.getLowPassCeiling(), std::min (0.495f * (float) rate, 20000.0f));
            // Full decay stays just below 1, so the tank still loses energy: 0.11 + 0.8895 × 1 =
            // 0.9995.
            EXPECT_NEAR (unit.getTank().decaySmoother.getTargetValue(), 0.9995f, 0.0001f);
            EXPECT_NEAR (unit.getTank().dampingSmoother.getTargetValue(), 1.0f, 0.001f);

            // The low-pass glides to its ceiling over floor (0.0004 × rate) blocks.
            const auto steps = (int) std::floor (0.0004 * rate);
            // The glide counts blocks, not samples, so short ones will do: 8, 19 and 38 steps at
            // the three rates, plus one to spare.
            for (int i = 0; i < steps + 1; ++i)
                readRecord (h, 64);
            EXPECT_NEAR (unit.getLowPassCutoff(), unit.getLowPassCeiling(), 0.01f * unit.getLowPassCeiling());
        }
    }
}

TEST (QoReverbUnits, RT60RisesWithTheDecayControl)
{
    // Each pass through a half multiplies by g twice (after the damping filter and on the cross
    // feed); a half is about 10 810 samples long, so RT60 ≈ 60 × 10 810 / (−40 log10 g) samples.
    constexpr double rate = 44100.0;
    double previous = 0.0;
    for (const auto decay : { 0.05f, 0.2f, 0.4f, 0.6f })
    {
        SCOPED_TRACE (decay);
        UnitHarness h (plateId, rate);
        auto& record = h.models.fx.reverb;
        record.mix.value = 1.0f;
        record.decay.value = decay;
        record.hiDamp.value = 0.0f;
        // A second of silence lets the smoothed controls settle before the impulse, so a single
        // decay gain governs the whole response.
        readRecord (h, 44100);

        // The longest expected RT60, at decay 0.6, is about 4.7 s, which puts the -35 dB point
        // near 2.7 s, well inside these 6 s.
        StereoSignal response ((int) (6.0 * rate));
        response.left[0] = response.right[0] = 1.0f;
        h.run (response);

        const auto rt60 = rt60Seconds (response, rate);
        const auto g = 0.11 + 0.8895 * std::pow ((double) decay, 0.4);
        const auto expected = 60.0 * 10810.0 / (-40.0 * std::log10 (g)) / rate;
        EXPECT_GT (rt60, previous);
        EXPECT_NEAR (rt60, expected, 0.1 * expected);
        previous = rt60;
    }
}

TEST (QoReverbUnits, DuckingFollowsTheInputOneBlockLate)
{
    // Two plates on the same loud input; ducking is switched on in the second at block 2.
    UnitHarness plain (plateId), ducked (plateId);
    for (auto* h : { &plain, &ducked })
        h->models.fx.reverb.mix.value = 1.0f;

    // Each call builds the same 512 samples afresh, so both units receive identical input.
    const auto runBlock = [] (UnitHarness& h) {
        auto s = StereoSignal::sines (512, 220.0, 0.9f, 220.0, 0.9f);
        h.run (s);
        return s;
    };
    // Equal histories leave both units in the same state, which the exact comparison below relies
    // on.
    for (int i = 0; i < 4; ++i)
    {
        runBlock (plain);
        runBlock (ducked);
    }

    ducked.models.fx.reverb.duckSens = 1.0f;
    const auto a = runBlock (plain), b = runBlock (ducked);
    EXPECT_EQ (a.left, b.left) << "the first block with ducking on still has the old gain curve";
    EXPECT_TRUE (reverbOf (ducked).isDucking());

    for (int i = 0; i < 7; ++i)
    {
        runBlock (plain);
        runBlock (ducked);
    }
    // By this ninth block with ducking on, the wet signal must have dropped to less than half the
    // plain one.
    const auto c = runBlock (plain), d = runBlock (ducked);
    EXPECT_LT (fxracktest::steadyAmplitude (d.left, 256), 0.5f * fxracktest::steadyAmplitude (c.left, 256));

    ducked.models.fx.reverb.duckSens = 0.0f;
    runBlock (ducked);
    EXPECT_FALSE (reverbOf (ducked).isDucking());
}

TEST (QoModVerbEngine, PositionPlacesTheModulation)
{
    // In the Input rows the chorus depth fits 0.01 + 0.98 × depth, so 0.005 gives 0.0149, while
    // the tank depth follows the knob only up to 0.01. In the Tail rows the tank takes the knob
    // value itself.
    struct Case
    {
        const char* name;
        int position;
        float depth, chorusDepth, chorusMix, tankDepth;
    };
    // The chorus starts at depth 0.696 and mix 0.5; "Tail" leaves its depth alone.
    const Case cases[] = {
        { "Input, depth 1", 0, 1.0f, 0.99f, 0.25f, 0.01f },
        { "Input, depth 0.005", 0, 0.005f, 0.0149f, 0.25f, 0.005f },
        { "Tail, depth 1", 1, 1.0f, 0.696f, 0.05f, 1.0f },
        { "Tail, depth 0.06", 1, 0.06f, 0.696f, 0.03f, 0.06f },
        { "other position: nothing moves", 2, 1.0f, 0.696f, 0.5f, 0.1f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness h (modVerbId);
        auto& record = h.models.fx.modVerb;
        record.modMode = c.position;
        record.modDepth.value = c.depth;
        record.modRate.value = 1.0f;
        readRecord (h);

        auto& unit = dynamic_cast<QoModVerbEngine&> (*h.unit);
        EXPECT_NEAR (unit.getChorus().depth, c.chorusDepth, 1.0e-5f);
        EXPECT_NEAR (unit.getChorus().mix, c.chorusMix, 1.0e-6f);
        EXPECT_NEAR (unit.getTank().depthSmoother.getTargetValue(), c.tankDepth, 1.0e-6f);
        // Position 2 is left out because the unit isn't expected to set the tank's rate there.
        if (c.position <= 1)
        {
            EXPECT_NEAR (unit.getTank().rateSmoother.getTargetValue(), 5.0f, 1.0e-4f);
        }
    }
}

TEST (QoTremVerbEngine, DepthLawAndSyncedDivisions)
{
    struct Case
    {
        float depth;
        float wet;
    };
    // The wet amount is depth^1.5: 0.5 gives 0.35355.
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 0.5f, 0.35355f }, Case { 1.0f, 1.0f } })
    {
        UnitHarness h (tremVerbId);
        h.models.fx.tremVerb.tremDepth.value = c.depth;
        for (int i = 0; i < 300; ++i) // the depth ramp steps once per block
            readRecord (h, 16);
        EXPECT_NEAR (dynamic_cast<QoTremVerbEngine&> (*h.unit).getTremoloWet(), c.wet, 1.0e-4f) << c.depth;
    }

    // Indices 0 ("4/1") to 8 ("1/64"), clamped outside.
    struct Division
    {
        float index;
        int division;
    };
    // The index is held to 0..8 and then shifted by 5: 4 gives 9, -3 gives 5 and 12 gives 13.
    for (const auto& d : { Division { -3.0f, 5 }, Division { 0.0f, 5 }, Division { 4.0f, 9 }, Division { 8.0f, 13 }, Division { 12.0f, 13 } })
    {
        UnitHarness h (tremVerbId);
        auto& record = h.models.fx.tremVerb;
        record.syncOn = true;
        record.syncDivision.value = d.index;
        h.models.seq.bpm = 90.0f;
        readRecord (h);
        // The expected rate comes from the shared helper, so this checks the index mapping and the
        // limits, not the helper's own formula.
        EXPECT_FLOAT_EQ (dynamic_cast<QoTremVerbEngine&> (*h.unit).getTremoloRateTarget(),
                         juce::jlimit (0.001f, 20.0f, CalcUtils::getSyncedRateHz (d.division, 0, 90.0f)))
            << d.index;
    }
}

TEST (QoTremVerbEngine, MixAtZeroIsDryInEitherPosition)
{
    for (const auto position : { 0, 1 })
    {
        SCOPED_TRACE (position);
        UnitHarness h (tremVerbId);
        auto& record = h.models.fx.tremVerb;
        record.tremMode = position;
        // Full tremolo depth makes any wet signal leaking past the zero mix easier to see.
        record.tremDepth.value = 1.0f;
        record.mix.value = 0.0f;
        // The second of silence gives the mix time to glide to 0 before the comparison.
        readRecord (h, 44100);

        const auto input = StereoSignal::sines (4096, 330.0, 0.5f, 550.0, 0.5f);
        // The harness overwrites the signal it is given, so the input is kept apart for
        // comparison.
        auto output = input;
        h.run (output);
        for (size_t i = 0; i < input.left.size(); ++i)
        {
            ASSERT_NEAR (output.left[i], input.left[i], 1.0e-3f) << i;
            ASSERT_NEAR (output.right[i], input.right[i], 1.0e-3f) << i;
        }
    }
}
