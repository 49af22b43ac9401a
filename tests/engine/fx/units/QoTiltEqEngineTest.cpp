#include "engine/fx/units/QoTiltEqEngine.h"
#include "engine/fx/units/EqTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using fxracktest::UnitHarness;

constexpr FxId tiltId = 19;

/** A tilt EQ with its high-pass and low-pass off, settled at a tilt. */
struct Tilt : UnitHarness
{
    Tilt (double rateToUse, float tilt) : UnitHarness (tiltId, rateToUse), rate (rateToUse)
    {
        models.fx.tiltEq.tilt.value = tilt;
        settle();
    }

    void settle() { eqtest::runSignal (*unit, (int) (0.3 * rate), [] (int) { return 0.0f; }); }

    double rate;
};
} // namespace

TEST (QoTiltEqEngine, TiltLiftsOneSideOfTheCentreAndCutsTheOther)
{
    // Centre 0.5 is 50 · 240^0.5 = 775 Hz; 25 Hz and 15 kHz lie far enough out for the shelves
    // to reach their ±12 dB.
    struct Case
    {
        float tilt;
        double lowDb, highDb;
    };
    const Case cases[] = { { 0.5f, 0.0, 0.0 }, { 0.0f, 12.0, -12.0 }, { 1.0f, -12.0, 12.0 }, { 0.25f, 6.0, -6.0 } };

    for (const auto rate : eqtest::rates)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, tilt " << c.tilt);
            Tilt tilt (rate, c.tilt);
            EXPECT_NEAR (eqtest::gainDb (*tilt.unit, rate, 25.0), c.lowDb, 0.1);
            EXPECT_NEAR (eqtest::gainDb (*tilt.unit, rate, 15000.0), c.highDb, 0.15);
        }
}

TEST (QoTiltEqEngine, FlatTiltWithEdgeFiltersOffPassesTheSignal)
{
    for (const auto q : { 0.0f, 1.0f })
    {
        Tilt tilt (48000.0, 0.5f);
        tilt.models.fx.tiltEq.q.value = q;
        tilt.models.fx.tiltEq.center.value = q;
        tilt.settle();
        EXPECT_LT (eqtest::noiseDeviation (*tilt.unit, 4800), 1.0e-5f);
    }

    // Just inside their ends the edge filters are in: 20 Hz and H = min(0.499 · rate, 20 kHz).
    Tilt tilt (48000.0, 0.5f);
    tilt.models.fx.tiltEq.hpCutoff = 0.000001f;
    tilt.models.fx.tiltEq.lpCutoff = 0.999999f;
    tilt.settle();
    EXPECT_NEAR (eqtest::gainDb (*tilt.unit, 48000.0, 20.0, 0.2), -3.0, 0.1);
    EXPECT_LT (eqtest::gainDb (*tilt.unit, 48000.0, 20000.0), -2.9);
}

TEST (QoTiltEqEngine, ResponseCurveMatchesTheMeasuredResponse)
{
    for (const auto rate : { 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        Tilt tilt (rate, 0.2f);
        auto& r = tilt.models.fx.tiltEq;
        r.hpCutoff = 0.4f;
        r.lpCutoff = 0.7f;
        r.q.value = 0.8f;
        tilt.settle();

        std::vector<double> curve;
        EXPECT_TRUE (r.takeCurve (curve));
        ASSERT_EQ (curve.size(), 256u);
        auto& engine = static_cast<QoEqEngineBase&> (*tilt.unit);
        for (int i = 0; i < QoEqEngineBase::numResponsePoints; i += 13)
        {
            const auto hz = engine.getResponseFrequency (i);
            SCOPED_TRACE (hz);
            EXPECT_NEAR (eqtest::toDb (curve[(size_t) i]), eqtest::gainDb (*tilt.unit, rate, hz, 0.25), 0.05);
        }
        EXPECT_NEAR (engine.getResponseFrequency (79), 21000.0, 1.0);
    }
}

TEST (QoTiltEqEngine, HighShelfIsHeldBelowNyquistAtLowRates)
{
    // At 22.05 kHz a 12 kHz centre lies above Nyquist: the low shelf stays there (held at
    // 0.499 · rate for its design) and the high shelf at 0.495 · rate; the output stays stable.
    Tilt tilt (22050.0, 0.0f);
    tilt.models.fx.tiltEq.center.value = 1.0f;
    tilt.settle();
    const auto out = eqtest::runSignal (*tilt.unit, 22050, [] (int i) { return (float) ((i * 7919) % 200 - 100) / 200.0f; });
    EXPECT_LT (fxracktest::peak (out, 11025, 22050), 8.0f);
    EXPECT_NEAR (eqtest::gainDb (*tilt.unit, 22050.0, 100.0), 12.0, 0.2);
}
