#include "ModEngineRig.h"

#include "engine/mod/QoShaperEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shapertest
{
using modenginetest::ModEngineRig;

constexpr ModId unitId = 28;
constexpr int levelRamp = 512;

/** Shaper unit 0 synced to quarter notes at 120 bpm with the host stopped: its phase runs from
    0 at 2 Hz, 1 / 24000 of a cycle per sample at 48 kHz (within the rounding of a single-
    precision running phase). */
struct ShaperRig : ModEngineRig
{
    ShaperRig() : ModEngineRig (unitId)
    {
        watch (unitId);
        record().sync = true;
        record().syncRate.value = 9.0f;
    }

    ShaperData& record() { return mod.shapers[0]; }

    static double phaseAt (size_t i) { return modenginetest::phaseAt (i, 1.0 / 24000.0); }
};

/** The exponential segment law: the share of the rise reached at t (0..1) of a segment whose
    leaving point has curve value c. */
double bentShare (double c, double t)
{
    const auto k = (3.0 * c * c - 2.0 * std::abs (c) * c * c) * (c < 0.0 ? -1.0 : 1.0);
    if (std::abs (k) < 0.001)
        return t;
    const auto a = 0.91 * std::pow (std::abs (k) * 1.2, 0.41);
    const auto b = a / (1.0 - a);
    if (k > 0.0)
        return (std::exp (b * t) - 1.0) / (std::exp (b) - 1.0);
    return 1.0 - (std::exp (b * (1.0 - t)) - 1.0) / (std::exp (b) - 1.0);
}

ShaperData::PointList shape (std::initializer_list<ShaperPoint> points)
{
    ShaperData::PointList list;
    for (const auto& p : points)
        list.push_back (p);
    return list;
}

/** A rising ramp of n phases from 0 to just below 1. */
std::vector<float> ramp (int n)
{
    std::vector<float> phases;
    for (int i = 0; i < n; ++i)
        phases.push_back ((float) i / (float) n);
    return phases;
}
} // namespace shapertest

using namespace shapertest;

TEST (QoShaperEngine, DefaultShapeIsATriangleOverTheCycle)
{
    for (const auto bipolar : { false, true })
    {
        ShaperRig rig;
        rig.record().bipolar = bipolar;
        rig.run (48000);

        const auto& out = rig.output();
        for (size_t i = levelRamp; i < out.size(); i += 97)
        {
            const auto p = ShaperRig::phaseAt (i);
            const auto triangle = p < 0.5 ? 2.0 * p : 2.0 - 2.0 * p;
            ASSERT_NEAR (out[i], (triangle - (bipolar ? 0.5 : 0.0)) * 0.9999999, 1.0e-3) << "sample " << i << (bipolar ? " bipolar" : "");
        }
        EXPECT_NEAR (rig.record().dispValue, ShaperRig::phaseAt (out.size() - 1), 1.0e-3) << "the display shows the phase";
    }
}

TEST (QoShaperEngine, SegmentsBendByTheCurveOfThePointTheyLeave)
{
    // Curve 1 bends hardest, its exponent constant b = a / (1 − a), a = 0.91 × 1.2^0.41, about
    // 50.6; a negative curve mirrors the bend; curves below 0.001 in bend are straight; a curve
    // beyond ±1 from a damaged file bends as ±1. The second point's curve plays no part.
    const auto a = 0.91 * std::pow (1.2, 0.41);
    EXPECT_NEAR (a / (1.0 - a), 50.6, 0.05);

    struct Case
    {
        float curve;
        double effectiveCurve;
    };

    const Case cases[] = { { 1.0f, 1.0 }, { -1.0f, -1.0 }, { 0.5f, 0.5 }, { -0.3f, -0.3 }, { 0.0f, 0.0 },
                           { 0.01f, 0.0 }, { 5.0f, 1.0 }, { -7.0f, -1.0 } };

    for (const auto& c : cases)
    {
        auto phases = ramp (2000);
        const auto points = shape ({ { 0.0f, 0.2f, c.curve }, { 0.5f, 0.8f, 0.9f } });
        auto levels = phases;
        QoShaperEngine::mapThroughShape (levels.data(), (int) levels.size(), points);

        for (size_t i = 0; i < 1000; i += 37)
            ASSERT_NEAR (levels[i], 0.2 + 0.6 * bentShare (c.effectiveCurve, phases[i] / 0.5), 5.0e-4)
                << "curve " << c.curve << " at phase " << phases[i];
    }
}

TEST (QoShaperEngine, PointsAtTheSamePlaceNeverDivideByZero)
{
    const auto points = shape ({ { 0.0f, 0.0f, 0.5f }, { 0.3f, 0.2f, -1.0f }, { 0.3f, 0.9f, 1.0f },
                                 { 0.3001f, 0.1f, 0.0f }, { 0.8f, 0.6f, 0.0f } });

    // Two cycles of phases, so the lookup also runs over the wrap.
    auto phases = ramp (1500);
    const auto once = phases;
    phases.insert (phases.end(), once.begin(), once.end());
    auto levels = phases;
    QoShaperEngine::mapThroughShape (levels.data(), (int) levels.size(), points);

    for (size_t i = 0; i < levels.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (levels[i])) << "phase " << phases[i];
        ASSERT_GE (levels[i], 0.0f);
        ASSERT_LE (levels[i], 1.0f);
    }

    // From 0.3001 the straight segment runs to (0.8, 0.6); after 0.8, round to (1, 0).
    EXPECT_NEAR (levels[750], 0.1 + (0.5 - 0.3001) / (0.8 - 0.3001) * 0.5, 1.0e-4);
    EXPECT_NEAR (levels[1350], 0.6 * (1.0 - 0.9) / 0.2, 1.0e-4);
    EXPECT_EQ (levels[1500 + 750], levels[750]);
}

TEST (QoShaperEngine, TakesEachHandedOverShapeAtTheNextBlock)
{
    // A flat shape plays its level; a single point leaves the phase ramp as it is.
    struct Case
    {
        ShaperData::PointList points;
        bool flat;
    };

    const Case cases[] = { { shape ({ { 0.0f, 0.7f, 0.0f }, { 0.5f, 0.7f, 0.3f } }), true },
                           { shape ({ { 0.0f, 0.7f, 0.0f } }), false } };

    for (const auto& c : cases)
    {
        ShaperRig rig;
        rig.run (4096);
        rig.record().handOverPoints (c.points);
        const auto from = rig.output().size();
        rig.run (4096);

        for (auto i = from; i < rig.output().size(); i += 61)
            ASSERT_NEAR (rig.output()[i], (c.flat ? 0.7 : ShaperRig::phaseAt (i)) * 0.9999999, 1.0e-3) << "sample " << i;
    }
}
