#include "dsp/QoDualComb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** A dual comb fully wet at 0 dB with the smallest all-pass gain, so that its loop is, in
    effect, comb 1 then comb 2, each one sample longer than its time; the times start set. */
struct CombRig
{
    explicit CombRig (float feedback = 0.0f, juce::uint32 channels = 2)
    {
        comb.tune1 = 0.3f;
        comb.tune2 = 0.1f;
        comb.range1 = 1;
        comb.setFeedback (feedback);
        comb.setTone (0.01f);
        comb.setWetMix (1.0f);
        comb.prepare ({ rate, (juce::uint32) blockSize, channels });
        comb.snapDelayTimes();
    }

    /** Samples of delay of each comb. */
    double delay1() const { return QoDualComb::timeForTune (comb.tune1, comb.range1) * rate; }
    double delay2() const { return QoDualComb::timeForTune (comb.tune2, comb.range2) * rate; }

    /** Runs the input through the comb in blocks. */
    juce::AudioBuffer<float> render (juce::AudioBuffer<float> buffer)
    {
        juce::dsp::AudioBlock<float> all (buffer);
        for (size_t start = 0; start < all.getNumSamples(); start += blockSize)
        {
            auto block = all.getSubBlock (start, std::min ((size_t) blockSize, all.getNumSamples() - start));
            comb.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
        return buffer;
    }

    QoDualComb comb;
};

juce::AudioBuffer<float> impulse (int channels, int length, float amplitude, bool leftOnly = false)
{
    juce::AudioBuffer<float> buffer (channels, length);
    buffer.clear();
    for (int ch = 0; ch < (leftOnly ? 1 : channels); ++ch)
        buffer.setSample (ch, 0, amplitude);
    return buffer;
}

/** Index of the largest magnitude in [from, to). */
int peakIndex (const juce::AudioBuffer<float>& buffer, int channel, int from, int to)
{
    int best = from;
    for (int i = from; i < to; ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
            best = i;
    return best;
}

double energy (const juce::AudioBuffer<float>& buffer, int channel, int from, int to)
{
    double sum = 0.0;
    for (int i = std::max (from, 0); i < std::min (to, buffer.getNumSamples()); ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    return sum;
}
} // namespace

TEST (QoDualComb, TuningMapsExponentiallyAcrossEachRange)
{
    struct Row
    {
        float tune;
        std::uint8_t range;
        double seconds;
    };
    // 20^1 through the Padé exponential is 19.98, so the top of a range lands 0.1 % short.
    const Row rows[] = {
        { 0.0f, 1, 0.001 },
        { 1.0f, 1, 0.001 + 0.299 * 0.998963 },
        { 0.5f, 1, 0.001 + 0.299 * (std::sqrt (20.0) - 1.0) / 19.0 },
        { 0.0f, 0, 0.001 },
        { 1.0f, 0, 0.001 + 0.034 * 0.998963 },
        { 0.5f, 7, 0.001 + 0.299 * (std::sqrt (20.0) - 1.0) / 19.0 }, // any nonzero range is long
    };
    for (const auto& row : rows)
        EXPECT_NEAR (QoDualComb::timeForTune (row.tune, row.range), row.seconds, 2.0e-6 + 1.0e-4 * row.seconds)
            << row.tune << " in range " << (int) row.range;
}

TEST (QoDualComb, EchoesReturnAfterBothCombsAndTheDirectShare)
{
    CombRig rig;
    const auto out = rig.render (impulse (2, 4 * blockSize * 40, 0.01f));
    const auto loop = rig.delay1() + rig.delay2() + 2.0;

    EXPECT_NEAR (out.getSample (0, 0), 0.3f * 0.01f, 1.0e-7f) << "the input's direct share";
    for (int echo = 1; echo <= 3; ++echo)
    {
        const auto expected = echo * loop;
        const auto found = peakIndex (out, 0, (int) (expected - 0.5 * loop), (int) (expected + 0.5 * loop));
        EXPECT_NEAR (found, expected, 1.0 + 0.5 * echo) << "echo " << echo;
    }

    for (int i = 0; i < out.getNumSamples(); ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << "identical inputs, identical outputs without crossing";
}

TEST (QoDualComb, FeedbackSetsTheLoopGainFromPointThreeToNearlyOne)
{
    // Later echoes, whose spectrum already sits in the loop's pass band, fall by the loop gain
    // times what the loop's filters take per round trip; the filters take the same share
    // whatever the feedback, so the two settings' echo ratios stand as their loop gains.
    const auto echoRatio = [] (float feedback)
    {
        CombRig rig (feedback);
        const auto loop = rig.delay1() + rig.delay2() + 2.0;
        const auto out = rig.render (impulse (2, (int) (8 * loop), 0.001f));
        const auto echo = [&] (int m) { return energy (out, 0, (int) ((m - 0.5) * loop), (int) ((m + 0.5) * loop)); };
        return std::sqrt (echo (6) / echo (5));
    };

    const auto lowest = echoRatio (0.0f), highest = echoRatio (1.0f);
    EXPECT_NEAR (highest / lowest, 0.999 / 0.3, 0.01 * 0.999 / 0.3);
    EXPECT_GT (lowest, 0.9 * 0.3) << "the filters take less than a tenth";
    EXPECT_LT (highest, 0.999);
}

TEST (QoDualComb, CrossFeedbackExchangesTheLoopsAndStretchesTheRightCombs)
{
    for (const auto crossing : { false, true })
    {
        CombRig rig;
        rig.comb.crossFeedback = crossing;
        const auto out = rig.render (impulse (2, 4 * blockSize * 20, 0.01f, true));

        int firstRight = -1;
        for (int i = 0; i < out.getNumSamples() && firstRight < 0; ++i)
            if (out.getSample (1, i) != 0.0f)
                firstRight = i;

        if (! crossing)
        {
            EXPECT_EQ (firstRight, -1) << "the right channel never hears the left one";
            continue;
        }

        // The left input rings first in the right comb 1, at 1.1 times its time; the right
        // all-pass then feeds the left comb 2, which returns it at its own time.
        const auto rightComb1 = 1.1 * rig.delay1();
        EXPECT_NEAR (firstRight, rightComb1, 1.5);
        const auto leftEcho = rightComb1 + rig.delay2() + 1.0;
        EXPECT_NEAR (peakIndex (out, 0, 1, (int) (1.5 * leftEcho)), leftEcho, 1.5);
    }
}

TEST (QoDualComb, MixGainAndAOneChannelBlock)
{
    juce::AudioBuffer<float> noise (2, 2048);
    juce::Random random (7);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (ch, i, 0.001f * (random.nextFloat() - 0.5f));

    CombRig dry;
    dry.comb.setWetMix (0.0f);
    dry.comb.reset();
    const auto passed = dry.render (noise);
    for (int i = 0; i < noise.getNumSamples(); ++i)
        ASSERT_EQ (passed.getSample (0, i), noise.getSample (0, i)) << "mix 0 passes the input";

    // At small levels the comb is linear: +6.0206 dB doubles its output.
    CombRig plain, loud;
    loud.comb.setOutputGainDecibels (6.0206f);
    loud.comb.reset();
    const auto a = plain.render (noise), b = loud.render (noise);
    for (int i = 0; i < noise.getNumSamples(); ++i)
        ASSERT_NEAR (b.getSample (1, i), 2.0f * a.getSample (1, i), 1.0e-7f) << i;

    // One channel runs the left channel's path.
    CombRig mono (0.0f, 1);
    juce::AudioBuffer<float> left (1, noise.getNumSamples());
    left.copyFrom (0, 0, noise, 0, 0, noise.getNumSamples());
    const auto m = mono.render (left);
    for (int i = 0; i < noise.getNumSamples(); ++i)
        ASSERT_EQ (m.getSample (0, i), a.getSample (0, i)) << i;
}

TEST (QoDualComb, LowHostRatesKeepTheLoopStable)
{
    // The loop's 13 kHz low-pass would lie past Nyquist below 26.5 kHz.
    for (const auto lowRate : { 16000.0, 22050.0 })
    {
        QoDualComb comb;
        comb.setFeedback (1.0f);
        comb.prepare ({ lowRate, (juce::uint32) blockSize, 2 });
        comb.snapDelayTimes();

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (5);
        float loudest = 0.0f;
        for (int b = 0; b < 200; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);
            juce::dsp::AudioBlock<float> block (buffer);
            comb.process (juce::dsp::ProcessContextReplacing<float> (block));
            loudest = std::max (loudest, buffer.getMagnitude (0, blockSize));
        }
        EXPECT_TRUE (std::isfinite (loudest)) << lowRate;
        EXPECT_LT (loudest, 10.0f) << lowRate;
    }
}
