#include "engine/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using fxracktest::UnitHarness;

/** Delay of an impulse in samples, as the centre of gravity of what comes out (a fractional
    delay spreads it over two samples). */
float impulseDelay (const std::vector<float>& out)
{
    double sum = 0.0, weighted = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        sum += out[i];
        weighted += (double) i * out[i];
    }
    return sum > 0.5 ? (float) (weighted / sum) : -1.0f;
}
} // namespace

TEST (QoHaasEngine, EachEndOfTheControlDelaysOneChannelBy40ms)
{
    // 40 ms at 44.1 kHz is 1764 samples; the control is limited to 0.00001..0.999999.
    struct Case
    {
        const char* name;
        float amount, leftLag, rightLag;
        float modulationDepth = 0.0f; // from a channel at 0.5
    };
    const Case cases[] = {
        { "0: the left channel lags", 0.0f, 1763.9647f, 0.0f },
        { "0.25: half as much", 0.25f, 882.0f, 0.0f },
        { "0.5: neither", 0.5f, 0.0f, 0.0f },
        { "1: the right channel lags, just under 40 ms", 1.0f, 0.0f, 1763.9965f },
        { "0.5 modulated by -0.5", 0.5f, 1763.9647f, 0.0f, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness h (35);
        h.models.fx.haas.haasOffset.value = c.amount;
        if (c.modulationDepth != 0.0f)
            h.modulate (h.models.fx.haas.haasOffset, c.modulationDepth, 0.5f);

        fxracktest::StereoSignal settle ((int) (20.0 * fxracktest::sampleRate));
        h.run (settle);

        fxracktest::StereoSignal signal (4096);
        signal.left[0] = signal.right[0] = 1.0f;
        h.run (signal);
        EXPECT_NEAR (impulseDelay (signal.left), c.leftLag, 0.01f);
        EXPECT_NEAR (impulseDelay (signal.right), c.rightLag, 0.01f);
    }
}
