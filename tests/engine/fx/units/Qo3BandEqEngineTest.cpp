#include "engine/fx/units/Qo3BandEqEngine.h"
#include "engine/fx/units/EqTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::UnitHarness;

constexpr FxId threeBandId = 17;

/** A three-band EQ with its bands flat and its high-pass and low-pass off. */
struct ThreeBand : UnitHarness
{
    explicit ThreeBand (double rateToUse) : UnitHarness (threeBandId, rateToUse), rate (rateToUse) {}

    ThreeBandEqData& record() { return models.fx.threeBandEq; }
    QoEqEngineBase& engine() { return static_cast<QoEqEngineBase&> (*unit); }

    /** Lets the ramps of a first prepare and of new settings run out. */
    void settle() { eqtest::runSignal (*unit, (int) (0.3 * rate), [] (int) { return 0.0f; }); }

    double rate;
};

/** Position of hz on a log scale from lo to hi. */
float position (double hz, double lo, double hi) { return (float) (std::log (hz / lo) / std::log (hi / lo)); }
} // namespace

TEST (Qo3BandEqEngine, BandGainsAtTheirFrequencies)
{
    // At its frequency a cookbook bell has its whole gain and a cookbook shelf half of it, in dB,
    // whatever the Q. Gains run 20 g − 10 dB.
    struct Case
    {
        const char* band;
        double hz, lo, hi, gainPosition, expectedDb;
    };
    const Case cases[] = {
        { "low", 100.0, 25.0, 500.0, 1.0, 5.0 },    { "low", 300.0, 25.0, 500.0, 0.0, -5.0 },
        { "mid", 1000.0, 220.0, 5500.0, 0.9, 8.0 }, { "mid", 400.0, 220.0, 5500.0, 0.2, -6.0 },
        { "high", 4000.0, 800.0, 0.0, 1.0, 5.0 },   { "high", 2000.0, 800.0, 0.0, 0.25, -2.5 },
    };

    for (const auto rate : eqtest::rates)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << c.band << " band at " << c.hz << " Hz");
            ThreeBand eq (rate);
            auto& r = eq.record();
            const auto top = std::min (0.499 * rate, 20000.0);
            const auto v = position (c.hz, c.lo, c.hi > 0.0 ? c.hi : top);
            const auto g = (float) c.gainPosition;
            if (c.band[0] == 'l') { r.freq1.value = v; r.gain1.value = g; }
            if (c.band[0] == 'm') { r.freq2.value = v; r.gain2.value = g; }
            if (c.band[0] == 'h') { r.freq3.value = v; r.gain3.value = g; }
            // Far from this band the others, flat, change nothing.
            EXPECT_NEAR (eqtest::gainDb (*eq.unit, rate, c.hz), c.expectedDb, 0.05);
        }
}

TEST (Qo3BandEqEngine, FlatBandsWithEdgeFiltersOffPassTheSignal)
{
    // High-pass exactly 0 and low-pass exactly 1 take those stages out; bands at 0.5 are 0 dB.
    ThreeBand eq (48000.0);
    eq.settle();
    EXPECT_LT (eqtest::noiseDeviation (*eq.unit, 4800), 1.0e-5f);

    // Just inside their ranges they filter: 20 Hz and H = 20 kHz, first order.
    eq.record().hpCutoff = 0.000001f;
    eq.record().lpCutoff = 0.999999f;
    eq.settle();
    EXPECT_NEAR (eqtest::gainDb (*eq.unit, 48000.0, 20.0, 0.2), -3.0, 0.1);
    EXPECT_LT (eqtest::gainDb (*eq.unit, 48000.0, 20000.0), -2.9);
}

TEST (Qo3BandEqEngine, ResponseCurveMatchesTheMeasuredResponse)
{
    for (const auto rate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        ThreeBand eq (rate);
        auto& r = eq.record();
        r.hpCutoff = 0.3f;
        r.lpCutoff = 0.6f;
        r.gain1.value = 0.9f;
        r.freq2.value = 0.4f;
        r.gain2.value = 0.15f;
        r.gain3.value = 0.7f;
        eq.settle();

        std::vector<double> curve;
        EXPECT_TRUE (r.takeCurve (curve));
        ASSERT_EQ (curve.size(), 256u);
        for (int i = 0; i < QoEqEngineBase::numResponsePoints; i += 9)
        {
            const auto hz = eq.engine().getResponseFrequency (i);
            SCOPED_TRACE (hz);
            EXPECT_NEAR (eqtest::toDb (curve[(size_t) i]), eqtest::gainDb (*eq.unit, rate, hz, 0.25), 0.05);
        }
        EXPECT_EQ (curve[80], 0.0);
        EXPECT_NEAR (eq.engine().getResponseFrequency (79), 20.0 * std::pow (1050.0, 79.0 / 80.0), 1.0e-6);
    }
}

TEST (Qo3BandEqEngine, ResponseIsPublishedAtPrepareAndLeavesOutStagesThatAreOff)
{
    // Prepared with the record's high-pass at 0 and low-pass at 1: both off from the start, bands
    // flat, so the first curve is flat before any block has run.
    ThreeBand eq (48000.0);
    std::vector<double> curve;
    EXPECT_TRUE (eq.record().takeCurve (curve));
    ASSERT_EQ (curve.size(), 256u);
    for (int i = 0; i < QoEqEngineBase::numResponsePoints; ++i)
        EXPECT_NEAR (curve[(size_t) i], 1.0, 1.0e-5) << i;

    // The first blocks hand over the same flat curve; after them, nothing changes and nothing
    // new is handed over.
    eq.settle();
    eq.record().takeCurve (curve);
    for (int i = 0; i < QoEqEngineBase::numResponsePoints; ++i)
        EXPECT_NEAR (curve[(size_t) i], 1.0, 1.0e-5) << i;
    eq.settle();
    EXPECT_FALSE (eq.record().takeCurve (curve));
}

TEST (Qo3BandEqEngine, PrepareAtANewRateRedesignsEveryStage)
{
    // Settled at 44.1 kHz, then prepared at 96 kHz with the same settings: the bell is at its
    // frequency and gain from the first block, without any setting having moved (the 84 Hz
    // first-order high-pass takes 0.03 dB off 1 kHz). Old designs would put the bell at 2.2 kHz.
    ThreeBand eq (44100.0);
    eq.record().freq2.value = position (1000.0, 220.0, 5500.0);
    eq.record().gain2.value = 1.0f;
    eq.record().hpCutoff = 0.5f;
    eq.settle();

    eq.unit->prepare ({ 96000.0, (juce::uint32) fxracktest::maxBlock, 2 });
    EXPECT_NEAR (eqtest::gainDb (*eq.unit, 96000.0, 1000.0, 0.05), 10.0 - 0.0302, 0.01);
}

TEST (Qo3BandEqEngine, BandRampsRedesignOnlyTheRampingBand)
{
    // A low-band jump ramps the low shelf for 24 sub-blocks at 48 kHz; the high band is untouched,
    // so 8 kHz keeps its gain all through the ramp.
    ThreeBand eq (48000.0);
    eq.record().gain3.value = 0.8f; // +6 dB shelf at 4 kHz
    eq.settle();
    const auto before = eqtest::gainDb (*eq.unit, 48000.0, 12000.0, 0.0);
    eq.record().gain1.value = 0.0f;
    eq.record().freq1.value = 1.0f;
    const auto during = eqtest::gainDb (*eq.unit, 48000.0, 12000.0, 0.0);
    EXPECT_NEAR (during, before, 0.05);
    EXPECT_NEAR (eqtest::gainDb (*eq.unit, 48000.0, 60.0), -10.0, 0.1);
}

TEST (Qo3BandEqEngine, TheCurvePublishedAtPrepareIsTheOneTheRecordSettlesTo)
{
    // A unit prepared for a record whose high-pass and low-pass are on publishes at once the
    // curve that running audio settles to: the panel shows the unit's own response while the
    // host runs no audio.
    ThreeBand eq (48000.0);
    eq.record().hpCutoff = 0.5f;
    eq.record().lpCutoff = 0.5f;
    eq.unit->prepare ({ 48000.0, (juce::uint32) fxracktest::maxBlock, 2 });
    std::vector<double> atPrepare, settled;
    ASSERT_TRUE (eq.record().takeCurve (atPrepare));
    EXPECT_LT (eqtest::toDb (atPrepare[0]), -6.0) << "the high-pass is on at 20 Hz";

    eq.record().hpCutoff = 0.0f; // a change, so that settling publishes again ...
    eq.settle();
    eq.record().hpCutoff = 0.5f; // ... and back
    eq.settle();
    ASSERT_TRUE (eq.record().takeCurve (settled));
    for (int i = 0; i < QoEqEngineBase::numResponsePoints; ++i)
        EXPECT_NEAR (atPrepare[(size_t) i], settled[(size_t) i], 1.0e-6) << i;
}
