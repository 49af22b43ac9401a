#include "engine/fx/units/QoBiquadEngine.h"
#include "engine/fx/units/EqTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using fxracktest::UnitHarness;

constexpr FxId biquadId = 15;
constexpr double butterworthQ = 0.70710678;

/** Control positions of a cutoff in Hz, a Q and a gain in dB, the inverses of the unit's laws. */
float cutoffPosition (double hz) { return (float) (std::log (hz / 20.0) / std::log (1000.0)); }
float qPosition (double q) { return (float) (std::log (1.0 + (q - 0.1) * 127.0 / 9.9) / std::log (128.0)); }
float gainPosition (double db) { return (float) ((db + 12.0) / 24.0); }

struct Biquad : UnitHarness
{
    Biquad (double rate, int mode, double hz, double q, double db = 0.0) : UnitHarness (biquadId, rate)
    {
        auto& record = models.fx.biquad;
        record.filterType = mode;
        record.cutoff.value = cutoffPosition (hz);
        record.q.value = qPosition (q);
        record.gain.value = gainPosition (db);
    }

    QoBiquadEngine& engine() { return static_cast<QoBiquadEngine&> (*unit); }
};

/** |H| at f of unnormalised coefficients designed for `rate`. */
double magnitude (const BiquadCoefs& c, double f, double rate)
{
    const auto z = std::polar (1.0, -juce::MathConstants<double>::twoPi * f / rate);
    const auto num = (double) c[0] + (double) c[1] * z + (double) c[2] * z * z;
    const auto den = (double) c[3] + (double) c[4] * z + (double) c[5] * z * z;
    return std::abs (num / den);
}
} // namespace

TEST (QoBiquadEngine, EachModeHasItsTextbookGainAtTheDesignFrequency)
{
    // At its design frequency a second-order low- or high-pass is at Q (−3.01 dB for Q 1/√2), a
    // band-pass at 0 dB, a notch at nothing, a bell at its gain and a shelf at half its gain.
    struct Case
    {
        int mode;
        double db, expectedDb;
    };
    const Case cases[] = {
        { 0, 0.0, -3.0103 }, { 1, 0.0, 0.0 }, { 2, 0.0, -3.0103 }, { 3, 0.0, -std::numeric_limits<double>::infinity() },
        { 4, 6.0, 3.0 },     { 5, 6.0, 6.0 }, { 6, 6.0, 3.0 },     { 5, -9.0, -9.0 },
    };

    for (const auto rate : eqtest::rates)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, mode " << c.mode << ", " << c.db << " dB");
            Biquad biquad (rate, c.mode, 1000.0, butterworthQ, c.db);
            const auto measured = eqtest::gainDb (*biquad.unit, rate, 1000.0);
            if (std::isinf (c.expectedDb))
                EXPECT_LT (measured, -40.0);
            else
                EXPECT_NEAR (measured, c.expectedDb, 0.02);
        }
}

TEST (QoBiquadEngine, CutoffSumsAtOrBelowZeroGiveTheBottomOfTheRange)
{
    // The clamp to 0.00001 puts the cutoff at 20 · 1000^0.00001 = 20.0014 Hz; a low-pass is
    // −3.01 dB there and still passes almost all of 5 Hz.
    EXPECT_NEAR (QoBiquadEngine::cutoffHz (0.00001f), 20.0014f, 0.0001f);

    for (const auto value : { 0.0f, -0.5f })
    {
        SCOPED_TRACE (value);
        Biquad biquad (48000.0, 0, 20.0, butterworthQ);
        biquad.models.fx.biquad.cutoff.value = value;
        EXPECT_NEAR (eqtest::gainDb (*biquad.unit, 48000.0, 20.0014, 0.3), -3.0103, 0.03);
    }
}

TEST (QoBiquadEngine, FirstBlockAfterResetIsFilteredFromItsFirstSample)
{
    // Settled on a 1 kHz low-pass, then reset: the impulse answer of the first block is that
    // of the design in force, not of the zero set the unit starts with or of a stale state.
    Biquad biquad (48000.0, 0, 1000.0, butterworthQ);
    eqtest::runSignal (*biquad.unit, 9600, [] (int i) { return i % 100 == 0 ? 1.0f : 0.0f; });
    biquad.unit->reset();

    const auto out = eqtest::runSignal (*biquad.unit, 8, [] (int i) { return i == 0 ? 1.0f : 0.0f; });
    const auto design = *QoBiquadEngine::design (0, 48000.0, 1000.0f, (float) butterworthQ, 1.0f);
    EXPECT_NEAR (out[0], design[0] / design[3], 1.0e-6f);
    EXPECT_GT (out[1], out[0]);

    // A fresh unit too: its first sample already passes through a designed section.
    Biquad fresh (48000.0, 0, 1000.0, butterworthQ);
    EXPECT_NE (eqtest::runSignal (*fresh.unit, 4, [] (int) { return 1.0f; })[0], 0.0f);
}

TEST (QoBiquadEngine, RampsRedesignOncePerSubBlockAndSteadyBlocksOnce)
{
    Biquad biquad (48000.0, 0, 1000.0, butterworthQ);
    auto& engine = biquad.engine();
    eqtest::runSignal (engine, 4800, [] (int) { return 0.0f; });

    const auto designsFor = [&engine] (int blockLength)
    {
        const auto before = engine.getNumDesigns();
        fxracktest::StereoSignal signal (blockLength);
        fxracktest::runInBlocks (engine, signal, blockLength);
        return engine.getNumDesigns() - before;
    };

    EXPECT_EQ (designsFor (100), 1);
    biquad.models.fx.biquad.cutoff.value = cutoffPosition (4000.0);
    EXPECT_EQ (designsFor (100), 2); // 64 + 36 samples

    // A jump back ramps over floor(0.0005 · 48000) = 24 steps, one per 64-sample block here:
    // the coefficients settle in the 24th block.
    eqtest::runSignal (engine, 4800, [] (int) { return 0.0f; });
    biquad.models.fx.biquad.cutoff.value = cutoffPosition (1000.0);
    std::vector<float> b0;
    for (int block = 0; block < 40; ++block)
    {
        EXPECT_EQ (designsFor (64), 1);
        b0.push_back (engine.getCoefficients().coefficients[0]);
    }
    int settledAt = 0;
    while (b0[(size_t) settledAt] != b0.back())
        ++settledAt;
    EXPECT_EQ (settledAt + 1, 24);
}

TEST (QoBiquadEngine, ModeChangesTakeEffectInTheirFirstBlockAndUnknownModesKeepTheLastDesign)
{
    Biquad biquad (48000.0, 0, 1000.0, butterworthQ);
    EXPECT_LT (eqtest::gainDb (*biquad.unit, 48000.0, 8000.0), -30.0);

    biquad.models.fx.biquad.filterType = 2; // high-pass: DC is gone at once
    EXPECT_GT (eqtest::gainDb (*biquad.unit, 48000.0, 8000.0, 0.0), -0.1);

    biquad.models.fx.biquad.filterType = 9;
    EXPECT_GT (eqtest::gainDb (*biquad.unit, 48000.0, 8000.0), -0.1);
    EXPECT_LT (eqtest::gainDb (*biquad.unit, 48000.0, 100.0), -30.0);
}

TEST (QoBiquadEngine, CutoffsAboveNyquistStayStable)
{
    // 20 kHz at a 32 kHz host rate lies beyond Nyquist, where the bilinear low-pass has a pole
    // outside the unit circle; the design is held at 0.49 of the rate instead.
    for (const auto mode : { 0, 1, 2, 3, 4, 5, 6 })
    {
        SCOPED_TRACE (mode);
        Biquad biquad (32000.0, mode, 20000.0, 10.0, 12.0);
        biquad.models.fx.biquad.cutoff.value = 1.0f;
        const auto out = eqtest::runSignal (*biquad.unit, 32000, [] (int i) { return (float) ((i * 7919) % 200 - 100) / 200.0f; });
        EXPECT_LT (fxracktest::peak (out, 16000, 32000), 20.0f);
    }
}

TEST (QoBiquadEngine, DisplayDrawsTheDesignAt44100WhateverTheHostRate)
{
    // The display maps the cutoff to 20 · 1100^c: c = ln(50) / ln(1100) is 1 kHz, where the
    // low-pass at Q 1/√2 is −3.01 dB; a shelf's a0 is left unnormalised.
    const auto displayPosition = (float) (std::log (50.0) / std::log (1100.0));
    for (const auto rate : { 48000.0, 96000.0 })
    {
        Biquad biquad (rate, 0, 1000.0, butterworthQ);
        biquad.models.fx.biquad.cutoff.value = displayPosition;
        eqtest::runSignal (*biquad.unit, 2048, [] (int) { return 0.0f; });

        BiquadCoefs shown {};
        ASSERT_TRUE (biquad.engine().getDisplay().takeShown (shown));
        EXPECT_NEAR (eqtest::toDb (magnitude (shown, 1000.0, QoBiquadDisplay::displayRate)), -3.0103, 0.01);
        EXPECT_FLOAT_EQ (shown[3], 1.0f);
        EXPECT_FALSE (biquad.engine().getDisplay().takeShown (shown)); // nothing new since

        biquad.models.fx.biquad.filterType = 5;
        biquad.models.fx.biquad.gain.value = gainPosition (6.0);
        eqtest::runSignal (*biquad.unit, 256, [] (int) { return 0.0f; });
        ASSERT_TRUE (biquad.engine().getDisplay().takeShown (shown));
        EXPECT_NEAR (eqtest::toDb (magnitude (shown, 1000.0, QoBiquadDisplay::displayRate)), 6.0, 0.01);
        EXPECT_NE (shown[3], 1.0f);
    }
}

TEST (QoBiquadEngine, RackSyncLeavesTheDisplayResponseInTheUnitRecord)
{
    Biquad biquad (48000.0, 0, 1000.0, butterworthQ);
    auto& record = biquad.models.fx.biquad;
    record.cutoff.value = (float) (std::log (50.0) / std::log (1100.0));
    eqtest::runSignal (*biquad.unit, 256, [] (int) { return 0.0f; });

    EXPECT_FALSE (biquad.engine().syncOwnParts()); // nothing for the audio thread
    EXPECT_TRUE (record.dispChanged.load());
    EXPECT_NEAR (eqtest::toDb (magnitude (record.dispCoefs, 1000.0, QoBiquadDisplay::displayRate)), -3.0103, 0.01);

    record.dispChanged = false;
    biquad.engine().syncOwnParts();
    EXPECT_FALSE (record.dispChanged.load()) << "nothing new since";
}

TEST (QoBiquadEngine, TheDisplayFollowsTheControlsWhileNoAudioRuns)
{
    // The low-pass at Q 1/√2 is −3.01 dB at its cutoff: the response the record hands over has its
    // corner where the knob is, whether or not a block ran since, and never goes back to a
    // setting the knob has left.
    const auto at = [] (double hz) { return (float) (std::log (hz / 20.0) / std::log (1100.0)); };
    Biquad biquad (48000.0, 0, 1000.0, butterworthQ);
    auto& record = biquad.models.fx.biquad;
    record.cutoff.value = at (1000.0);

    EXPECT_FALSE (biquad.engine().syncOwnParts());
    ASSERT_TRUE (record.dispChanged.load()) << "a new unit shows its curve before any block";
    EXPECT_NEAR (eqtest::toDb (magnitude (record.dispCoefs, 1000.0, QoBiquadDisplay::displayRate)), -3.0103, 0.01);

    eqtest::runSignal (*biquad.unit, 256, [] (int) { return 0.0f; }); // posts the 1 kHz setting
    record.cutoff.value = at (4000.0);
    biquad.engine().syncOwnParts();
    EXPECT_NEAR (eqtest::toDb (magnitude (record.dispCoefs, 4000.0, QoBiquadDisplay::displayRate)), -3.0103, 0.01)
        << "the setting the knob has left was posted before, and is not what the display gets";

    eqtest::runSignal (*biquad.unit, 256, [] (int) { return 0.0f; });
    biquad.engine().syncOwnParts();
    EXPECT_NEAR (eqtest::toDb (magnitude (record.dispCoefs, 4000.0, QoBiquadDisplay::displayRate)), -3.0103, 0.01);

    record.filterType = 5; // BELL, +6 dB: a mode change alone is followed too
    record.gain.value = gainPosition (6.0);
    biquad.engine().syncOwnParts();
    EXPECT_NEAR (eqtest::toDb (magnitude (record.dispCoefs, 4000.0, QoBiquadDisplay::displayRate)), 6.0, 0.01);
}
