#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoBbpFlanger.h"

#include <gtest/gtest.h>

namespace
{
constexpr double probeHz = 1000.0;

/** The three voices' delays ramp by 6 ms · depth per LFO cycle. At depth 1 and a 1 kHz probe
    the voices (2 ms apart, a whole number of probe periods) add in phase, and each voice's
    6 ms jump is six whole periods: the output is one tone, shifted by the voices' Doppler
    factor and scaled by the windows' sum. */
struct DopplerRun
{
    DopplerRun (double rate, float lfoHz, int direction)
    {
        QoBbpFlanger flanger;
        flanger.rate = lfoHz;
        flanger.depth = 1.0f;
        flanger.feedback = 0.0f;
        flanger.mix = 1.0f;
        flanger.direction = direction;
        modtest::prepare (flanger, rate);

        const auto input = modtest::sine ((int) (2.0 * rate), probeHz, rate);
        auto left = input, right = input;
        modtest::run (flanger, left, right);

        // Ten probe periods per window: whole periods at 44.1, 48 and 96 kHz.
        const auto window = (int) std::lround (rate / 100.0);
        const auto w = 2.0 * modtest::pi * probeHz / rate;
        std::vector<modtest::Complex> demodulated;
        for (size_t start = (size_t) window; start + (size_t) window <= left.size(); start += (size_t) window)
        {
            modtest::Complex in, out;
            for (int i = 0; i < window; ++i)
            {
                const auto turn = std::polar (1.0, -w * (double) (start + (size_t) i));
                in += (double) input[start + (size_t) i] * turn;
                out += (double) left[start + (size_t) i] * turn;
            }
            demodulated.push_back (out / in);
        }

        double turns = 0.0;
        for (size_t i = 1; i < demodulated.size(); ++i)
            turns += std::arg (demodulated[i] / demodulated[i - 1]) / (2.0 * modtest::pi);
        shiftHz = turns / ((double) (demodulated.size() - 1) * window / rate);

        const auto filters = std::abs (modtest::tptHighPass (probeHz, 180.0, rate) * modtest::tptLowPass (probeHz, 12000.0, rate));
        for (const auto& d : demodulated)
        {
            lowest = std::min (lowest, std::abs (d) / filters);
            highest = std::max (highest, std::abs (d) / filters);
        }
    }

    double shiftHz = 0.0, lowest = 1.0e9, highest = 0.0;
};
} // namespace

TEST (QoBbpFlanger, SweepsOneWayAsItsDirectionSaysAtTheSameRateWhateverTheSampleRate)
{
    // Delays shrink (direction 0) at 6 ms · rate per second: the tone rises by that share.
    struct Case
    {
        double rate;
        int direction;
        double expectedShiftHz;
    };
    const Case cases[] = { { 44100.0, 0, 12.0 }, { 96000.0, 0, 12.0 }, { 48000.0, 1, -12.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, direction " << c.direction);
        const DopplerRun run (c.rate, 2.0f, c.direction);
        EXPECT_NEAR (run.shiftHz, c.expectedShiftHz, 0.1);
        // The window sum swings from 4/3 to 5/3 (demodulating off the shifted tone takes the
        // same small share off both).
        EXPECT_NEAR (run.highest / run.lowest, 5.0 / 4.0, 0.03);
    }
}

TEST (QoBbpFlanger, StereoOffsetOfHalfACycleSetsTheChannelsHalfACycleApart)
{
    // At depth 0 each channel's level is its window sum, whose pattern repeats every third of a
    // cycle: half a cycle apart the right's is the left's shifted by a sixth, so where one
    // peaks (5/3) the other dips (4/3).
    constexpr double rate = 48000.0;
    QoBbpFlanger flanger;
    flanger.rate = 1.0f;
    flanger.depth = 0.0f;
    flanger.mix = 1.0f;
    flanger.stereoOffset = 0.5f;
    modtest::prepare (flanger, rate);
    for (int block = 0; block < 4; ++block)
        flanger.update(); // the offset smoother steps once per update

    const auto input = modtest::sine ((int) rate, 1000.0, rate);
    auto left = input, right = input;
    modtest::run (flanger, left, right);

    const auto level = [&] (const std::vector<float>& channel, size_t start)
    {
        double peak = 0.0;
        for (size_t i = start; i < start + 48; ++i)
            peak = std::max (peak, (double) std::abs (channel[i]));
        return peak;
    };
    for (size_t start = 4800; start + 48 < left.size(); start += 4800)
    {
        SCOPED_TRACE (start);
        EXPECT_NEAR (level (left, start) + level (right, start), 3.0 * std::abs (modtest::tptHighPass (1000.0, 180.0, rate)
                                                                                  * modtest::tptLowPass (1000.0, 12000.0, rate)),
                     0.05);
    }
}

TEST (QoBbpFlanger, OutputStaysBitForBitWhatItWasWhenEachVoiceSaturatedAlone)
{
    // Fingerprints of the flanger as it was when each voice's feedback went through the scalar
    // tanh and each voice phase through the library's remainder, recorded from that code: the
    // voices now saturate side by side in SSE lanes and must give the same bits.
    struct Case
    {
        float feedback;
        bool invert;
        int direction, channels, blockSize;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        { 0.5f, false, 0, 2, 256, 0x30106529993df8b2ull },
        { 0.95f, true, 1, 2, 77, 0x340027369ffa037bull },
        { 0.3f, false, 1, 1, 33, 0x87594fc2b3e5172full },
    };

    for (const auto& c : cases)
    {
        QoBbpFlanger flanger;
        flanger.rate = 1.5f;
        flanger.depth = 0.8f;
        flanger.feedback = c.feedback;
        flanger.invertFeedback = c.invert;
        flanger.direction = c.direction;
        flanger.mix = 0.6f;
        flanger.stereoOffset = 0.25f;
        modtest::prepare (flanger, 48000.0);
        flanger.update();

        const auto hash = modtest::fingerprintOfNoise (flanger, 5, c.channels, c.blockSize);
        EXPECT_EQ (hash, c.fingerprint) << "feedback " << c.feedback << ", " << c.channels << " channels, blocks of "
                                        << c.blockSize << ": 0x" << std::hex << hash;
    }
}
