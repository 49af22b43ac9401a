#include "engine/fx/QoFxUnitFactory.h"
#include "engine/fx/units/EqTestSupport.h"
#include "engine/fx/units/QoEqEngineBase.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using fxracktest::UnitHarness;

/** An EQ unit's record set away from its defaults, bands and edges alike. */
struct EqCase
{
    const char* name;
    FxId id;
    std::function<FxResponseCurve& (FxDataHandler&)> curveOf;
    std::function<void (FxDataHandler&)> set, change;
};

const EqCase eqCases[] = {
    { "3BAND EQ", 17, [] (FxDataHandler& fx) -> FxResponseCurve& { return fx.threeBandEq; },
      [] (FxDataHandler& fx)
      {
          auto& r = fx.threeBandEq;
          r.freq1.value = 0.2f;
          r.gain1.value = 0.95f;
          r.freq2.value = 0.6f;
          r.gain2.value = 0.1f;
          r.freq3.value = 0.4f;
          r.gain3.value = 0.75f;
          r.hpCutoff = 0.2f;
          r.lpCutoff = 0.8f;
      },
      [] (FxDataHandler& fx)
      {
          fx.threeBandEq.gain2.value = 0.9f;
          fx.threeBandEq.freq3.value = 0.1f;
      } },
    { "TILT EQ", 19, [] (FxDataHandler& fx) -> FxResponseCurve& { return fx.tiltEq; },
      [] (FxDataHandler& fx)
      {
          auto& r = fx.tiltEq;
          r.center.value = 0.3f;
          r.tilt.value = 0.1f;
          r.q.value = 0.8f;
          r.hpCutoff = 0.1f;
          r.lpCutoff = 0.9f;
      },
      [] (FxDataHandler& fx)
      {
          fx.tiltEq.tilt.value = 0.85f;
          fx.tiltEq.center.value = 0.7f;
      } },
};

constexpr double rate = 48000.0;

struct Eq : UnitHarness
{
    explicit Eq (const EqCase& c) : UnitHarness (c.id, rate), curve (c.curveOf (models.fx)) {}

    /** Lets every ramp run out on silence. */
    void settle() { eqtest::runSignal (*unit, (int) (0.3 * rate), [] (int) { return 0.0f; }); }

    std::vector<double> take()
    {
        std::vector<double> values;
        EXPECT_TRUE (curve.takeCurve (values)) << "a curve was handed over";
        return values;
    }

    QoEqEngineBase& engine() { return static_cast<QoEqEngineBase&> (*unit); }

    FxResponseCurve& curve;
};

void expectSameCurve (const std::vector<double>& a, const std::vector<double>& b)
{
    ASSERT_EQ (a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_DOUBLE_EQ (a[i], b[i]) << i;
}
} // namespace

TEST (QoEqEngineBase, TheCurvePublishedAtPrepareIsTheResponseTheRecordSettlesTo)
{
    // The middle stages' ramps start where they stood, yet the curve handed over at prepare is
    // already the unit's response to the record: a state loaded while the host runs no audio
    // shows its own bands. Measured on a sine through the running unit.
    for (const auto& c : eqCases)
    {
        SCOPED_TRACE (c.name);
        Eq eq (c);
        c.set (eq.models.fx);
        eq.unit->prepare ({ rate, (juce::uint32) fxracktest::maxBlock, 2 });
        const auto atPrepare = eq.take();
        ASSERT_EQ (atPrepare.size(), (size_t) FxResponseCurve::maxPoints);

        for (int i = 5; i < QoEqEngineBase::numResponsePoints; i += 12)
        {
            const auto hz = eq.engine().getResponseFrequency (i);
            SCOPED_TRACE (hz);
            EXPECT_NEAR (eqtest::toDb (atPrepare[(size_t) i]), eqtest::gainDb (*eq.unit, rate, hz, 0.25), 0.05);
        }
        expectSameCurve (atPrepare, eq.take());
    }
}

TEST (QoEqEngineBase, ASettingChangeWithNoAudioRunningReachesTheCurve)
{
    // Edited while the host runs no audio: the rack sync hands over the response of the new
    // settings, the one the audio then settles to; an unchanged record hands over nothing new.
    for (const auto& c : eqCases)
    {
        SCOPED_TRACE (c.name);
        Eq eq (c);
        eq.take();
        eq.unit->syncOwnParts();
        std::vector<double> unchanged;
        EXPECT_FALSE (eq.curve.takeCurve (unchanged));

        for (const auto& edit : { c.set, c.change })
        {
            edit (eq.models.fx);
            eq.unit->syncOwnParts();
            const auto followed = eq.take();
            eq.settle();
            expectSameCurve (followed, eq.take());
        }
    }
}

TEST (QoEqEngineBase, AUnitNotYetPreparedHandsOverNothing)
{
    // Before prepare there is no rate to design for.
    fxracktest::FxModels models;
    for (const auto& c : eqCases)
    {
        SCOPED_TRACE (c.name);
        const auto unit = QoFxUnitFactory().create (c.id, models.deps());
        c.set (models.fx);
        unit->syncOwnParts();
        std::vector<double> values;
        EXPECT_FALSE (c.curveOf (models.fx).takeCurve (values));
    }
}

TEST (QoEqEngineBase, TheRackSyncLeavesTheAudioAsItIs)
{
    // Two units on one signal and the same edits, one synced before every block: the same samples.
    for (const auto& c : eqCases)
    {
        SCOPED_TRACE (c.name);
        Eq synced (c), plain (c);
        const auto run = [&c] (Eq& eq, bool sync)
        {
            std::vector<float> out;
            for (const auto& edit : { c.set, c.change })
            {
                edit (eq.models.fx);
                for (int block = 0; block < 40; ++block)
                {
                    if (sync)
                        eq.unit->syncOwnParts();
                    const auto part = eqtest::runSignal (*eq.unit, 100, [block] (int i)
                                                         { return (float) std::sin (0.05 * (100 * block + i)); });
                    out.insert (out.end(), part.begin(), part.end());
                }
            }
            return out;
        };
        EXPECT_EQ (run (synced, true), run (plain, false));
    }
}
