#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoBbpFlanger.h"
#include "dsp/QoChorus.h"
#include "dsp/QoFlanger.h"
#include "dsp/QoPhaser.h"
#include "dsp/QoSmpTremolo.h"
#include "dsp/QoTrePan.h"
#include "dsp/QoTriChorus.h"
#include "dsp/QoVibrato.h"
#include "dsp/TransferEstimate.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using modtest::Complex;
using modtest::delay;

constexpr double rate = 48000.0;
constexpr int order = 15, period = 1 << order;
const double rootHalf = std::sqrt (0.5);

/** The chorus and flanger filters' pair: a high-pass and a low-pass in series. */
Complex band (double f, double lowCut, double highCut)
{
    return modtest::tptHighPass (f, lowCut, rate) * modtest::tptLowPass (f, highCut, rate);
}

/** A core at depth 0, fed white noise on one channel or both, whose response from an input
    channel to an output channel is a fixed comb. */
struct CombCase
{
    const char* name;
    bool leftIn, rightIn; // which channels carry the noise
    bool measureLeft;
    std::function<void (std::vector<float>&, std::vector<float>&)> process;
    std::function<Complex (double)> response; // analytic, input channel to output channel
};

template <typename Core, typename Setup>
std::function<void (std::vector<float>&, std::vector<float>&)> runWith (Setup setup)
{
    return [setup] (std::vector<float>& left, std::vector<float>& right)
    {
        Core core;
        setup (core);
        modtest::prepare (core, rate);
        modtest::run (core, left, right);
    };
}
} // namespace

TEST (ModulationCores, ConstantDelayCombsAtDepthZeroPutTheirNotchesWhereTheDelaysSay)
{
    const CombCase cases[] = {
        // 7 ms = 336 samples; dry plus 1.3 · (0.15 direct + 1.15 delayed), the taps filtered.
        { "chorus", true, true, true,
          runWith<QoChorus> ([] (QoChorus& c) { c.depth = 0.0f; c.feedback = 0.0f; c.mix = 0.5f; c.baseDelayMs = 7.0f; }),
          [] (double f) { return rootHalf + rootHalf * 1.3 * band (f, 20.0, 20000.0) * (0.15 + 1.15 * delay (336.0, f, rate)); } },
        // 6.5 ms = 312 samples; the left voice reads 23 samples earlier, the centre takes 0.7 × the
        // mono sum; wet proportion 0.5 at mix 1.
        { "tri-chorus left", true, false, true,
          runWith<QoTriChorus> ([] (QoTriChorus& c) { c.mix = 1.0f; }),
          [] (double f) { return rootHalf + rootHalf * 0.71 * band (f, 20.0, 20000.0) * (delay (289.0, f, rate) + 0.7 * delay (312.0, f, rate)); } },
        // ... and the right voice 37 samples later.
        { "tri-chorus right", false, true, false,
          runWith<QoTriChorus> ([] (QoTriChorus& c) { c.mix = 1.0f; }),
          [] (double f) { return rootHalf + rootHalf * 0.71 * band (f, 20.0, 20000.0) * (delay (349.0, f, rate) + 0.7 * delay (312.0, f, rate)); } },
        // 2 ms = 96 samples, read 31 samples later; high-pass 100 Hz and low-pass 14 kHz in the loop.
        { "flanger", true, true, true,
          runWith<QoFlanger> ([] (QoFlanger& c) { c.depth = 0.0f; c.feedback = 0.0f; c.mix = 0.5f; c.baseDelayMs = 2.0f; }),
          [] (double f) { return rootHalf + rootHalf * band (f, 100.0, 14000.0) * delay (127.0, f, rate); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The noise repeats, so once the comb has settled every period's output is the same and
        // the measured response is exact at every bin.
        const auto noise = qotest::periodicNoise (period, 3, 0.5f);
        std::vector<float> left (noise.size(), 0.0f), right (noise.size(), 0.0f);
        if (c.leftIn)
            left = noise;
        if (c.rightIn)
            right = noise;
        c.process (left, right);

        const qotest::TransferEstimate measured (noise, c.measureLeft ? left : right, rate, order, period,
                                                qotest::TransferEstimate::Segments::periodic);
        const auto dips = modtest::analyticDips (c.response, 300.0, 6000.0);
        ASSERT_GE (dips.size(), 5u);
        for (const auto expected : dips)
            EXPECT_NEAR (measured.dipNear (expected, 25.0), expected, 0.3) << "dip expected at " << expected << " Hz";
    }
}

TEST (ModulationCores, WetProportionZeroReturnsTheUnfilteredInput)
{
    // Content the cores' filters would change (a DC offset, noise up to Nyquist) passes bit for
    // bit: the dry path is taken before any filter.
    const std::vector<std::pair<const char*, std::function<void (std::vector<float>&, std::vector<float>&)>>> cases {
        { "chorus", runWith<QoChorus> ([] (QoChorus& c) { c.mix = 0.0f; c.feedback = 0.9f; c.depth = 1.0f; }) },
        { "tri-chorus", runWith<QoTriChorus> ([] (QoTriChorus& c) { c.mix = 0.0f; c.voiceDepths = { 1.0f, 1.0f, 1.0f }; }) },
        { "flanger", runWith<QoFlanger> ([] (QoFlanger& c) { c.mix = 0.0f; c.feedback = 0.9f; }) },
        { "BBP flanger", runWith<QoBbpFlanger> ([] (QoBbpFlanger& c) { c.mix = 0.0f; c.feedback = 0.9f; }) },
        { "phaser", runWith<QoPhaser> ([] (QoPhaser& c) { c.mix = 0.0f; c.feedback = 1.0f; }) },
        { "tremolo-pan", runWith<QoTrePan> ([] (QoTrePan& c) { c.setWetProportion (0.0f); c.rate.setCurrentAndTargetValue (5.0f); }) },
        { "tremolo", runWith<QoSmpTremolo> ([] (QoSmpTremolo& c) { c.setWetProportion (0.0f); c.rate.setCurrentAndTargetValue (5.0f); }) },
    };

    for (const auto& [name, process] : cases)
    {
        SCOPED_TRACE (name);
        auto left = qotest::whiteNoise (4096, 0.5f, 3), right = qotest::whiteNoise (4096, 0.5f, 4);
        for (auto* channel : { &left, &right })
            for (auto& s : *channel)
                s += 0.3f;
        const auto dryLeft = left, dryRight = right;
        process (left, right);
        EXPECT_EQ (left, dryLeft);
        EXPECT_EQ (right, dryRight);
    }
}

TEST (ModulationCores, HighCutsAboveNyquistAreHeldBelowIt)
{
    // At 22.05 kHz a 20 kHz first-order low-pass would have a negative coefficient and blow up.
    const std::vector<std::pair<const char*, std::function<void (std::vector<float>&, std::vector<float>&)>>> cases {
        { "chorus", [] (auto& l, auto& r) { QoChorus c; modtest::prepare (c, 22050.0); c.setFilterCutoffs (20.0f, 20000.0f); modtest::run (c, l, r); } },
        { "tri-chorus", [] (auto& l, auto& r) { QoTriChorus c; modtest::prepare (c, 22050.0); c.setFilterCutoffs (20.0f, 20000.0f); modtest::run (c, l, r); } },
        { "vibrato", [] (auto& l, auto& r) { QoVibrato c; modtest::prepare (c, 22050.0); c.setFilterCutoffs (20.0f, 20000.0f); modtest::run (c, l, r); } },
    };
    for (const auto& [name, process] : cases)
    {
        SCOPED_TRACE (name);
        auto left = qotest::whiteNoise (22050, 0.5f), right = left;
        process (left, right);
        const auto largest = std::abs (*std::max_element (left.begin(), left.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }));
        EXPECT_LT (largest, 2.0f);
    }
}
