#include "dsp/QoLinearDelayLine.h"
#include "dsp/reverb/DattoroDiffuser.h"
#include "dsp/reverb/DattoroTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
juce::dsp::ProcessSpec stereoSpec (double rate) { return { rate, 512, 2 }; }

/** Runs both channels of a stereo signal through a processor in 512-sample blocks. */
template <typename Processor>
void runStereo (Processor& p, std::vector<float>& left, std::vector<float>& right)
{
    for (size_t start = 0; start < left.size(); start += 512)
    {
        const auto n = std::min<size_t> (512, left.size() - start);
        float* channels[] = { left.data() + start, right.data() + start };
        juce::dsp::AudioBlock<float> block (channels, 2, n);
        p.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

double energy (const std::vector<float>& x)
{
    double e = 0.0;
    for (auto v : x)
        e += (double) v * v;
    return e;
}
} // namespace

TEST (DattoroDiffuser, AllPassLengthsFollowTheRateInSinglePrecision)
{
    struct Case
    {
        double rate;
        std::array<int, 4> lengths;
    };
    // N / rate seconds converted back in single precision loses the third length's last sample.
    const Case cases[] = {
        { 44100.0, { 139, 107, 379, 277 } },
        { 48000.0, { 139, 107, 378, 277 } },
        { 96000.0, { 139, 107, 378, 277 } },
        { 192000.0, { 139, 107, 378, 277 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        DattoroDiffuser diffuser;
        diffuser.prepare (stereoSpec (c.rate));
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (diffuser.getDiffuserLength (i), c.lengths[i]) << "all-pass " << i;
    }
}

TEST (DattoroDiffuser, PreDelayIsTheLinearDelayLine)
{
    // With every filter stage bypassed the diffuser is its stereo sum and its pre-delay, which
    // must give what a linearly interpolating delay line pushed and popped sample by sample
    // gives: steady (at whole, fractional, zero and the longest delays) and ramping.
    struct Case
    {
        float from, to;
    };
    const Case cases[] = { { 0.0f, 0.0f }, { 1.0f, 1.0f }, { 10.25f, 10.25f }, { 1000.5f, 1000.5f }, { 1.0e6f, 1.0e6f },
                           { 3.0f, 20000.0f }, { 24000.0f, 0.5f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.to);
        DattoroDiffuser diffuser;
        diffuser.prepare (stereoSpec (48000.0));
        diffuser.bypassed.fill (true);
        diffuser.preDelaySmoother.setCurrentAndTargetValue (c.from);
        diffuser.preDelaySmoother.setTargetValue (c.to);
        auto ramp = diffuser.preDelaySmoother;

        juce::Random random (11);
        std::vector<float> left (60000), right (60000);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = random.nextFloat() * 2.0f - 1.0f;
            right[i] = random.nextFloat() * 2.0f - 1.0f;
        }
        auto expected = left;
        juce::FloatVectorOperations::add (expected.data(), right.data(), (int) expected.size());
        juce::FloatVectorOperations::multiply (expected.data(), 0.707f, (int) expected.size());

        QoLinearDelayLine line;
        line.prepare ({ 48000.0, 512, 1 });
        line.setMaximumDelayInSamples (std::max ((int) (DattoroDiffuser::maxPreDelaySeconds * 48000.0), 3));
        const auto longest = (float) line.getMaximumDelayInSamples();
        line.setDelay (juce::jlimit (0.0f, longest, ramp.getTargetValue()));
        for (auto& x : expected)
        {
            line.pushSample (0, x);
            if (c.from != c.to)
                line.setDelay (juce::jlimit (0.0f, longest, ramp.getNextValue()));
            x = line.popSample (0);
        }

        runStereo (diffuser, left, right);
        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_EQ (left[i], expected[i]) << i;
            ASSERT_EQ (right[i], expected[i]) << i;
        }
    }
}

TEST (ReverbAllPasses, PassEveryFrequencyWithUnitEnergy)
{
    // An all-pass keeps the energy of an impulse: its response's squares sum to 1.
    APF_For_Reverb plain;
    plain.setLength (379, 44100.0);
    plain.gain = 0.625f;
    ModulatedAPF_For_Reverb swept;
    swept.setLength (683, 44100.0);
    swept.gain = 0.7f;

    std::vector<float> a (40000, 0.0f), b (40000, 0.0f);
    a[0] = b[0] = 1.0f;
    for (auto& x : a)
        x = plain.processSample (x);
    for (auto& x : b)
        x = swept.processSample (x);

    EXPECT_NEAR (energy (a), 1.0, 1.0e-4);
    // The swept one reads its delay between two samples: linear interpolation in the loop
    // loses a little.
    EXPECT_NEAR (energy (b), 1.0, 1.0e-2);
    EXPECT_FLOAT_EQ (a[0], 0.625f);  // g·x at once
    EXPECT_FLOAT_EQ (a[379], 1.0f - 0.625f * 0.625f);
    EXPECT_FLOAT_EQ (b[0], -0.7f);   // the reverse sign convention
    EXPECT_EQ (swept.getSize(), 683);
}

TEST (ReverbAllPasses, BlocksMatchSampleBySample)
{
    // The block paths run span by span between the rings' wraps and the LFO's readings; every
    // sample must come out bit for bit as the one-sample path gives it, whatever the lengths of
    // the blocks and wherever the spans split.
    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        APF_For_Reverb plainBlock, plainSample;
        ModulatedAPF_For_Reverb sweptBlock, sweptSample;
        for (auto* apf : { &plainBlock, &plainSample })
        {
            apf->setLength (379, rate);
            apf->gain = 0.625f;
        }
        for (auto* apf : { &sweptBlock, &sweptSample })
        {
            apf->setLength (683, rate);
            apf->gain = 0.7f;
        }

        juce::Random random (3);
        std::vector<float> x (3 * 48000);
        for (auto& v : x)
            v = random.nextFloat() * 2.0f - 1.0f;
        std::vector<float> plain (x), swept (x);
        constexpr size_t lengths[] = { 1, 17, 64, 300, 777 };
        for (size_t start = 0, k = 0; start < x.size(); ++k)
        {
            const auto n = std::min (lengths[k % 5], x.size() - start);
            float* p[] = { plain.data() + start };
            juce::dsp::AudioBlock<float> block (p, 1, n);
            plainBlock.process (juce::dsp::ProcessContextReplacing<float> (block));
            sweptBlock.process (swept.data() + start, (int) n);
            start += n;
        }
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_EQ (plain[i], plainSample.processSample (x[i])) << i;
            ASSERT_EQ (swept[i], sweptSample.processSample (x[i])) << i;
        }
    }
}

TEST (DattoroTank, ImpulseFirstReachesEachSideThroughItsShortestTap)
{
    for (const auto rate : { 44100.0, 48000.0 })
    {
        SCOPED_TRACE (rate);
        DattoroTank tank;
        tank.prepare (stereoSpec (rate));
        tank.depthSmoother.setCurrentAndTargetValue (0.0f);

        std::vector<float> left (1024, 0.0f), right (1024, 0.0f);
        left[0] = right[0] = 1.0f;
        runStereo (tank, left, right);

        const auto firstNonZero = [] (const std::vector<float>& x) {
            return (int) (std::find_if (x.begin(), x.end(), [] (float v) { return v != 0.0f; }) - x.begin());
        };
        // 0.6 × (−0.7): the modulated all-pass passes −g·x at once, then the tap.
        ASSERT_EQ (firstNonZero (left), 263);
        ASSERT_EQ (firstNonZero (right), 353);
        EXPECT_NEAR (left[263], -0.42f, 1.0e-6f);
        EXPECT_NEAR (right[353], -0.42f, 1.0e-6f);
    }
}

TEST (DattoroTank, BlockLengthsDoNotChangeTheOutput)
{
    // The tank runs a block in pieces, stage by stage; with its controls steady and the tap
    // sweep off (the sweep's LFO steps four samples at a time), any split of the input gives
    // the output of one sample at a time, bit for bit, in stereo and in mono.
    for (const int channels : { 2, 1 })
    {
        SCOPED_TRACE (channels);
        juce::Random random (5);
        std::vector<float> input (20000);
        for (auto& v : input)
            v = random.nextFloat() * 2.0f - 1.0f;

        const auto run = [&] (const std::vector<size_t>& lengths) {
            DattoroTank tank;
            tank.prepare ({ 48000.0, 2048, 2 });
            tank.depthSmoother.setCurrentAndTargetValue (0.0f);
            std::vector<float> left (input), right (input.rbegin(), input.rend());
            for (size_t start = 0, k = 0; start < left.size(); ++k)
            {
                const auto n = std::min (lengths[k % lengths.size()], left.size() - start);
                float* p[] = { left.data() + start, right.data() + start };
                juce::dsp::AudioBlock<float> block (p, (size_t) channels, n);
                tank.process (juce::dsp::ProcessContextReplacing<float> (block));
                start += n;
            }
            return std::pair { left, right };
        };

        const auto one = run ({ 1 });
        const auto split = run ({ 2048, 3, 700, 64, 1500, 513 });
        for (size_t i = 0; i < input.size(); ++i)
        {
            ASSERT_EQ (one.first[i], split.first[i]) << i;
            ASSERT_EQ (one.second[i], split.second[i]) << i;
        }
    }
}

TEST (DattoroTank, DampingCutoffFollowsItsControl)
{
    struct Case
    {
        double rate;
        float damping, cutoff;
    };
    const Case cases[] = {
        { 44100.0, 1.0f, 14000.0f },
        { 22050.0, 1.0f, 11025.0f * 0.98f }, // held below Nyquist
        { 44100.0, 0.0f, 2000.0f },
    };
    for (const auto& c : cases)
    {
        DattoroTank tank;
        tank.prepare (stereoSpec (c.rate));
        EXPECT_FLOAT_EQ (tank.getDampingCutoff(), std::min (6500.0f, 0.49f * (float) c.rate));
        tank.dampingSmoother.setTargetValue (c.damping);
        std::vector<float> left (64 * 512, 0.0f), right (left);
        runStereo (tank, left, right);
        EXPECT_NEAR (tank.getDampingCutoff(), c.cutoff, 1.0f) << c.rate;
    }
}

TEST (PlateReverb, ResetLeavesSilenceButForThePreDelayLine)
{
    DattoroDiffuser diffuser;
    DattoroTank tank;
    diffuser.prepare (stereoSpec (44100.0));
    tank.prepare (stereoSpec (44100.0));
    diffuser.preDelaySmoother.setCurrentAndTargetValue (1000.0f);

    juce::Random random (7);
    std::vector<float> left (8192), right (8192);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = right[i] = random.nextFloat() * 2.0f - 1.0f;
    runStereo (diffuser, left, right);
    runStereo (tank, left, right);

    diffuser.reset();
    tank.reset();
    std::vector<float> silentL (4096, 0.0f), silentR (4096, 0.0f);
    runStereo (tank, silentL, silentR);
    EXPECT_EQ (energy (silentL) + energy (silentR), 0.0);

    // The pre-delay line still holds the last 1000 input samples: they come out after a reset.
    std::vector<float> l (1000, 0.0f), r (1000, 0.0f);
    runStereo (diffuser, l, r);
    EXPECT_GT (energy (l), 1.0);
}
