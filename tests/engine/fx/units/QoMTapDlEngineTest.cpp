#include "engine/fx/units/DelayTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr FxId multiTapDelay = 5;
} // namespace

TEST (QoMTapDlEngine, TapsFallAtTheSpreadsMultiplesOfTheDelay)
{
    // Base 93.5 ms (100 ms with the 6.5 ms span): spread 1 puts the taps at 100, 200, 300 and
    // 400 ms; spread 0 is held at 0.01, and its modulation counts 0.9 times (curve 1: depth³ ×
    // source). The unit's slow LFO moves the base by under 0.1 ms this early.
    struct Case
    {
        const char* name;
        float spread, modulation;
        double s;
    };
    const Case cases[] = {
        { "spread 1", 1.0f, 0.0f, 1.0 },
        { "spread 0 modulated by +0.5", 0.0f, 0.5f, 0.45 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        delaytest::DelayHarness h (multiTapDelay);
        auto& d = h.models.fx.mTapDl;
        d.timeSpread.value = c.spread;
        if (c.modulation != 0.0f)
            h.modulate (d.timeSpread, 1.0f, c.modulation);
        // 93.5 ms on the free knob: e^(3.506558 (k − 1)) with k from its inverse.
        h.record.time.value = 1.0f + std::log (0.0935f) / 3.506558f;
        h.record.lrOffset.value = 0.5f;
        h.settle();

        const auto out = h.impulse (24000).left;
        const auto base = 48.0 * (1000.0 * std::exp (3.506558 * (h.record.time.value - 1.0)) + 6.5);
        for (int k = 0; k < 4; ++k)
        {
            const auto expected = (1.0 + k * c.s) * base;
            EXPECT_NEAR (delaytest::echoCentre (out, (int) expected - 60, (int) expected + 60), expected, 5.0 * (k + 1)) << "tap " << k + 1;
        }
    }
}
