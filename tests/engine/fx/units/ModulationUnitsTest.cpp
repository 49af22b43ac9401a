#include "dsp/ModCoreTestSupport.h"
#include "dsp/TransferEstimate.h"
#include "engine/fx/FxRackTestSupport.h"
#include "engine/fx/units/QoPhaserEngine.h"
#include "support/SineFit.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId chorusId = 7, triChorusId = 8, vibratoId = 9, flangerId = 10, bbpFlangerId = 11, phaserId = 12,
               dualCombId = 13, trePanId = 14;

StereoSignal noiseSignal (int length)
{
    StereoSignal s (length);
    s.left = qotest::whiteNoise (length, 0.5f, 11);
    s.right = qotest::whiteNoise (length, 0.5f, 12);
    return s;
}

/** The comb delay in ms a unit shows on white noise: the dips of its response near
    (k + ½) / D for the expected D, fitted by a line through their frequencies. */
double measuredCombMs (UnitHarness& unit, double expectedMs, double lowHz, double highHz)
{
    const auto rate = fxracktest::sampleRate;
    auto signal = noiseSignal ((int) (3 * rate));
    const auto input = signal.left;
    unit.run (signal);
    const qotest::TransferEstimate measured (input, signal.left, rate);

    const auto spacing = 1000.0 / expectedMs;
    double sumK = 0, sumF = 0, sumKK = 0, sumKF = 0;
    int count = 0;
    for (int k = (int) (lowHz / spacing); (k + 0.5) * spacing < highHz; ++k)
    {
        const auto dip = measured.dipNear ((k + 0.5) * spacing, spacing / 4.0);
        sumK += k; sumF += dip; sumKK += (double) k * k; sumKF += k * dip;
        ++count;
    }
    const auto slope = (count * sumKF - sumK * sumF) / (count * sumKK - sumK * sumK);
    return 1000.0 / slope;
}
} // namespace

TEST (ModulationUnits, SwitchedOffTheyPassTheirInputOnceTheMixerHasSettled)
{
    for (const auto id : { chorusId, triChorusId, flangerId, bbpFlangerId, phaserId, dualCombId, trePanId })
    {
        SCOPED_TRACE (id);
        UnitHarness unit (id);
        auto& fx = unit.models.fx;
        fx.chorus.power = fx.triChorus.power = fx.flanger.power = fx.bbpFlanger.power = fx.phaser.power = false;
        fx.duComb.power = fx.trePan.power = false;

        auto signal = noiseSignal (8192);
        const auto input = signal;
        unit.run (signal);
        // 0.05 s mixer ramps: the last blocks are the input, sample for sample.
        for (int i = 4096; i < 8192; ++i)
        {
            ASSERT_EQ (signal.left[(size_t) i], input.left[(size_t) i]) << i;
            ASSERT_EQ (signal.right[(size_t) i], input.right[(size_t) i]) << i;
        }
    }
}

TEST (ModulationUnits, TheVibratoSwitchedOffIsNotABypassButAFixedOneMillisecondDelay)
{
    // The core keeps running at depth 0.01 (a 0.07 ms swing, under the 1 ms floor) through its
    // filters, with the output gain back at unity whatever the gain control says.
    constexpr double rate = fxracktest::sampleRate, probeHz = 100.0;
    UnitHarness unit (vibratoId);
    auto& record = unit.models.fx.vibrato;
    record.depth.value = 1.0f;
    record.outGain.value = 0.0f;
    record.power = false;

    const auto length = (int) (0.6 * rate);
    StereoSignal signal (length);
    signal.left = signal.right = modtest::sine (length, probeHz, rate);
    const auto input = signal.left;
    unit.run (signal);

    // Switched off from the start, it never read its filter controls: the core's own 20 Hz
    // and 20 kHz.
    const auto filters = modtest::tptHighPass (probeHz, 20.0, rate) * modtest::tptLowPass (probeHz, 20000.0, rate);
    const auto track = modtest::delayTrack (input, signal.left, probeHz, rate, std::arg (filters));
    for (size_t i = 10; i < track.size(); ++i)
        EXPECT_NEAR (track[i] * 1000.0, 1.0, 0.01) << "period " << i;
    EXPECT_NEAR (fxracktest::steadyAmplitude (signal.left, 4410), std::abs (filters), 0.01);
}

TEST (ModulationUnits, DelayControlsSetTheCombAsTheirLawsSay)
{
    // Depth at its smallest (0.01) leaves a swing of 0.05 ms (chorus) or 0.055 ms (flanger)
    // above the set delay.
    struct Case
    {
        const char* name;
        FxId id;
        float knob;
        double shortestMs, longestMs;
    };
    const double readOffsetMs = 31.0 / fxracktest::sampleRate * 1000.0;
    const Case cases[] = {
        { "chorus at 0: 2 ms", chorusId, 0.0f, 2.0, 2.05 },
        { "chorus at 1: 20 ms", chorusId, 1.0f, 19.98, 20.03 },
        { "flanger at 0: the 1 ms floor", flangerId, 0.0f, 1.0 + readOffsetMs, 1.055 + readOffsetMs },
        { "flanger at 1: 6 ms", flangerId, 1.0f, 5.99 + readOffsetMs, 6.05 + readOffsetMs },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness unit (c.id);
        auto& fx = unit.models.fx;
        fx.chorus.delay.value = fx.flanger.delay.value = c.knob;
        fx.chorus.depth.value = fx.flanger.depth.value = 0.0f;
        fx.chorus.rate.value = fx.flanger.rate.value = 0.0f;
        fx.chorus.feedback.value = fx.flanger.feedback.value = 0.0f;
        fx.chorus.mix.value = 1.0f; // an even blend: the chorus never goes beyond it

        const auto ms = measuredCombMs (unit, 0.5 * (c.shortestMs + c.longestMs), 500.0, 5000.0);
        EXPECT_GE (ms, c.shortestMs - 0.02);
        EXPECT_LE (ms, c.longestMs + 0.02); // the filters add a few microseconds
    }
}

TEST (ModulationUnits, PhaserStagesFollowTheSelectorWithinTheCoresTwelve)
{
    // Depth 0 (held at 0.00001) stands the sweep at the centre; feedback 0 is a loop gain of 0.4.
    constexpr double rate = fxracktest::sampleRate;
    constexpr float amplitude = 0.001f;
    struct Case
    {
        int setting, stages;
    };
    for (const auto& c : { Case { 0, 4 }, Case { 2, 8 }, Case { 4, 12 }, Case { 7, 12 }, Case { -3, 4 } })
    {
        ASSERT_EQ (QoPhaserEngine::stagesFor (c.setting), c.stages);
        for (double hz : { 300.0, 1500.0, 6000.0 })
        {
            SCOPED_TRACE (testing::Message() << "setting " << c.setting << ", " << hz << " Hz");
            UnitHarness unit (phaserId);
            auto& record = unit.models.fx.phaser;
            record.stages = c.setting;
            record.depth.value = 0.0f;
            record.feedback.value = 0.0f;
            record.center.value = 0.5f;
            record.mix.value = 0.5f;

            const auto length = (int) (0.3 * rate);
            StereoSignal signal (length);
            signal.left = signal.right = modtest::sine (length, hz, rate, amplitude);
            unit.run (signal);

            filtertest::SineFit fit;
            for (int i = length / 2; i < length; ++i)
            {
                const auto w = 2.0 * modtest::pi * hz * i / rate;
                fit.add (std::sin (w), std::cos (w), signal.left[(size_t) i]);
            }
            const auto expected = modtest::phaserResponse (hz, modtest::phaserBreakAt (0.5, 12000.0), c.stages,
                                                           0.4 + 0.57500005 * 0.00001, 0.5, rate);
            EXPECT_LT (std::abs (fit.gain (amplitude) - expected), 0.01);
        }
    }
}

TEST (ModulationUnits, DualCombDelayControlsStartTheCombAtItsSetLength)
{
    // An impulse's first echo leaves comb 1 (through the loop's all-pass) after its delay: 1 ms
    // at 0 in either range, 35 ms (short) or 300 ms (long) at 1, the powers of 20 taken by the
    // Padé exponential (20^1 comes out 19.98). A fresh unit starts at its set length, without
    // gliding there from anywhere.
    constexpr double rate = fxracktest::sampleRate;
    struct Case
    {
        float knob;
        bool longRange;
        double seconds;
    };
    const auto y = std::log (20.0);
    const auto pade20 = (1680 + 840 * y + 180 * y * y + 20 * y * y * y + y * y * y * y)
                        / (1680 - 840 * y + 180 * y * y - 20 * y * y * y + y * y * y * y);
    const auto e1 = (pade20 - 1.0) / 19.0;
    for (const auto& c : { Case { 0.0f, false, 0.001 }, Case { 0.0f, true, 0.001 }, Case { 1.0f, false, 0.001 + 0.034 * e1 },
                           Case { 1.0f, true, 0.001 + 0.299 * e1 } })
    {
        SCOPED_TRACE (testing::Message() << "knob " << c.knob << (c.longRange ? ", long" : ", short"));
        UnitHarness unit (dualCombId);
        auto& record = unit.models.fx.duComb;
        record.time1.value = c.knob;
        record.longRange1 = c.longRange;
        record.time2.value = 1.0f; // comb 2's own echo comes later
        record.longRange2 = true;
        record.mix.value = 1.0f;
        unit.unit->reset(); // as the rack prepares a unit after its record is loaded

        StereoSignal signal ((int) (0.4 * rate));
        signal.left[0] = signal.right[0] = 0.01f;
        unit.run (signal);

        size_t first = 1;
        while (first < signal.left.size() && std::abs (signal.left[first]) < 1.0e-4f)
            ++first;
        EXPECT_NEAR ((double) first, c.seconds * rate, 2.0);
    }
}
