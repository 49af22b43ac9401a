#include "dsp/QoRingMod.h"
#include "dsp/QuadratureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quadraturetest;

namespace
{
struct RingMod
{
    RingMod() { core.prepare ({ rate, (juce::uint32) blockSize, 2 }); }

    /** One second of a 1 kHz sine with the carrier and offset held from the first block. */
    Output run (float carrierPosition, float offsetHz)
    {
        return runSine (core, 1000.0, 100, [&]
        {
            core.setCarrierTarget (carrierPosition);
            core.setOffsetTarget (offsetHz);
        });
    }

    QoRingMod core;
};

/** The carrier position of 100 Hz on the curve 1 + 10000 · (7500^x − 1) / 7499. */
const float position100Hz = (float) (std::log (1.0 + 99.0 * 7499.0 / 10000.0) / std::log (7500.0));
} // namespace

TEST (QoRingMod, CarrierAndOffsetCurves)
{
    RingMod ring;
    struct Case
    {
        float position, hz, tolerance;
    };
    const Case carriers[] = { { 0.0f, 1.0f, 1.0e-4f }, { 0.3f, 19.05f, 0.01f }, { 0.5f, 115.15f, 0.05f },
                              { 1.0f, 10001.0f, 0.5f }, { position100Hz, 100.0f, 0.05f } };
    for (const auto& c : carriers)
        EXPECT_NEAR (ring.core.carrierHzFor (c.position), c.hz, c.tolerance) << c.position;

    // The dead zone: every position between the table points 63/127 and 64/127 reads 0 Hz.
    const Case offsets[] = { { 0.0f, -500.0f, 0.01f },    { 0.25f, -37.74f, 0.2f }, { 0.6f, 5.79f, 0.2f },
                             { 0.75f, 37.74f, 0.2f },     { 1.0f, 500.0f, 0.01f },   { 0.5f, 0.0f, 0.0f },
                             { 63.0f / 127.0f, 0.0f, 0.0f }, { 64.0f / 127.0f, 0.0f, 0.0f }, { 0.4965f, 0.0f, 0.0f } };
    for (const auto& c : offsets)
        EXPECT_NEAR (ring.core.offsetHzFor (c.position), c.hz, c.tolerance) << c.position;
}

TEST (QoRingMod, KeepsBothSidebandsTheUpperAtTwiceTheLower)
{
    // 1 kHz with a 100 Hz carrier: 1100 Hz at 0.5657, 900 Hz at 0.2828, nothing at 1 kHz; no
    // offset, so the right channel is the left one.
    RingMod ring;
    const auto carrier = (double) ring.core.carrierHzFor (position100Hz);
    const auto out = ring.run (position100Hz, 0.0f);
    // The fits span 0.1 s: they keep apart only for carriers of whole 10 Hz.
    ASSERT_NEAR (carrier, 100.0, 0.05);
    EXPECT_NEAR (amplitudeAt (out.left, 1000.0 + carrier), 0.5657, 0.003);
    EXPECT_NEAR (amplitudeAt (out.left, 1000.0 - carrier), 0.2828, 0.003);
    EXPECT_LT (amplitudeAt (out.left, 1000.0), 0.002);
    // Once the right carrier's offset has ramped from its reset value down to none.
    EXPECT_TRUE (std::equal (out.left.end() - fitLength, out.left.end(), out.right.end() - fitLength));
}

TEST (QoRingMod, OffsetMovesTheRightCarrierNeverBelowOneHertz)
{
    RingMod up;
    const auto carrier = (double) up.core.carrierHzFor (position100Hz);
    const auto out = up.run (position100Hz, 30.0f);
    EXPECT_NEAR (amplitudeAt (out.left, 1000.0 + carrier), 0.5657, 0.003);
    EXPECT_NEAR (amplitudeAt (out.right, 1000.0 + carrier + 30.0), 0.5657, 0.003);

    // −500 Hz on a 100 Hz carrier: the right carrier runs at 1 Hz, its sidebands 2 Hz apart
    // around 1 kHz: over the last half second their fits at 999 and 1001 Hz keep apart.
    RingMod down;
    const auto low = down.run (position100Hz, -500.0f);
    const auto right = [&] (double hz) { return std::abs (filtertest::toneAt (low.right.data(), 24000, 24000, hz, rate)); };
    EXPECT_NEAR (right (1001.0), 0.5657, 0.005);
    EXPECT_NEAR (right (999.0), 0.2828, 0.005);
}
