/*
 * Holds QoSmoothPhasor to QoSimdPhasor's output while the increment is steady, then checks its own
 * ramping output against worked values and that processing allocates nothing.
 */
#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSmoothPhasor.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using qotest::TestBlock;

TEST (QoSmoothPhasor, SteadyRunMatchesTheOneChannelPhasor)
{
    for (int size : { 1, 3, 4, 6, 33 })
    {
        SCOPED_TRACE (size);
        QoSmoothPhasor smooth;
        QoSimdPhasor reference;
        smooth.increment.setCurrentAndTargetValue (0.1f);
        reference.increment.setCurrentAndTargetValue (0.1f);
        // Starting at 0.95 with increment 0.1 makes the first sample wrap. The phases carry over
        // through five calls, so a difference in the state left by one call can surface in the
        // next.
        smooth.phase = reference.phase = 0.95f;

        for (int call = 0; call < 5; ++call)
        {
            TestBlock a (1, size), b (1, size);
            auto blockA = a.block();
            auto blockB = b.block();
            smooth.process (blockA, size);
            reference.process (blockB, size);
            ASSERT_EQ (a.samples (0), b.samples (0)) << "call " << call;
        }
    }
}

TEST (QoSmoothPhasor, RampingIncrementWrapsEverySample)
{
    QoSmoothPhasor p;
    p.increment.reset (4);
    p.increment.setTargetValue (0.4f);
    p.phase = 0.5f;

    TestBlock out (1, 6);
    auto block = out.block();
    p.process (block, 6);

    // Increments 0.1, 0.2, 0.3, 0.4, 0.4, 0.4.
    const float expected[] = { 0.6f, 0.8f, 0.1f, 0.5f, 0.9f, 0.3f };
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR (out.channel (0)[i], expected[i], 1.0e-6f) << i;
    EXPECT_NEAR (p.phase, 0.3f, 1.0e-6f);
}

TEST (QoSmoothPhasor, ProcessAllocatesNothing)
{
    TestBlock out (1, 256);
    auto block = out.block();
    QoSmoothPhasor p;
    p.increment.reset (32);
    p.increment.setTargetValue (0.01f);

    qotest::AllocationCounter counter;
    // This call holds the whole 32-step ramp and the steady samples after it; the next is steady
    // throughout, with a length that is no multiple of 4.
    p.process (block, 256);
    p.process (block, 255);
    EXPECT_EQ (counter.getCount(), 0u);
}
