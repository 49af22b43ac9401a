#include "engine/filter/Filter_ResoEngine.h"
#include "FilterEngineRig.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;
using namespace filtersectiontest;

namespace resoenginetest
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

struct ResoRig : EngineRig<Filter_ResoEngine, Filter_ResoDisplay>
{
    // The LFO and envelope depths start at their centres: neither moves the bands.
    explicit ResoRig (double sampleRate = resoenginetest::rate) : EngineRig (sampleRate, resoenginetest::blockSize)
    {
        models.filter.resoSmooth.value = 0.0f;
    }

    /** Runs n samples of a constant level through the engine. */
    void run (int n, float level = 0.0f)
    {
        juce::AudioBuffer<float> buffer (2, n);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), level, n);
        render (buffer);
    }

    /** The display as the last block left it. */
    ResoDisplaySnapshot shown()
    {
        ResoDisplaySnapshot s;
        display.takeShown (s);
        return s;
    }
};

/** The band position's centre frequency on the range from 50 · 160^low to
    min (50 · 160^high, max (rate / 2, 8 kHz)). */
double centreHz (double position, double rangeLow, double rangeHigh, double sampleRate)
{
    const auto lo = 50.0 * std::pow (160.0, rangeLow);
    const auto hi = std::min (50.0 * std::pow (160.0, rangeHigh), std::max (sampleRate / 2.0, 8000.0));
    return lo * std::pow (hi / lo, position);
}

double qAt (double resonance)
{
    const auto s = resonance * resonance * (3.0 - 2.0 * resonance);
    return 0.707 + 11.293 * s;
}

TEST (Filter_ResoEngine, BandsSumAtTheirRangeCentresWithTheSpreadGains)
{
    // Output = drive gain · (g1 · BP1 + 0.707 · BP2 + g3 · BP3); each band a bilinear band-pass
    // of peak gain Q at its centre on the range; spread s gives band 1 √(0.5 ± 0.5s) left and
    // right, band 3 the other way round, and 0.707 both at s = 0.
    struct Row
    {
        float rangeLow, rangeHigh;
        std::array<float, 3> positions;
        float resonance, spread;
    };
    const Row rows[] = {
        { 0.116784f, 0.8824f, { 0.2f, 0.5f, 0.8f }, 0.5f, 0.0f },   // the stored default range
        { 0.0f, 1.0f, { 0.1f, 0.55f, 0.9f }, 1.0f, 1.0f },          // 50 Hz to 8 kHz, Q 12, band 1 left only
        { 0.3f, 0.6f, { 0.0f, 0.5f, 1.0f }, 0.25f, 0.5f },          // a narrow range
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "range " << row.rangeLow << ".." << row.rangeHigh << ", spread " << row.spread);
        ResoRig rig;
        auto& f = rig.models.filter;
        f.setParamVal ("A2_w0", row.rangeLow);
        f.setParamVal ("A2_x0", row.rangeHigh);
        f.resoBp1.value = row.positions[0];
        f.resoBp2 = row.positions[1];
        f.resoBp3 = row.positions[2];
        f.resoReso.value = row.resonance;
        f.resoSpread.value = row.spread;
        rig.run (24000);

        const auto q = qAt (row.resonance);
        std::array<double, 3> centres {};
        for (size_t b = 0; b < 3; ++b)
            centres[b] = centreHz (row.positions[b], row.rangeLow, row.rangeHigh, rate);

        const auto s = (double) row.spread;
        const auto near = s == 0.0 ? 0.707 : std::sqrt (0.5 + 0.5 * s);
        const auto far = s == 0.0 ? 0.707 : std::sqrt (0.5 - 0.5 * s);
        const std::array<double, 2> band1Gain { near, far }, band3Gain { far, near };

        for (const auto centre : centres)
            for (const auto frequency : { centre, centre * 1.2 })
            {
                // Q 12 at 83 Hz rings for about 46 ms: settle for ten times that.
                SineRun run;
                run.sampleRate = rate;
                run.settleSeconds = 0.5;
                run.measureSeconds = 0.25;
                const auto measured = measureSine (rig.processor(), frequency, run);

                for (size_t ch = 0; ch < 2; ++ch)
                {
                    const auto bp = [&] (size_t b)
                    { return bilinearSvf (SvfOutput::bandPass, centres[b], q, frequency, rate); };
                    const auto expected = driveZeroGain * (band1Gain[ch] * bp (0) + 0.707 * bp (1) + band3Gain[ch] * bp (2));
                    // The spread's square roots come from a 128-point table.
                    EXPECT_TRUE (gainMatches (measured[ch], expected, 2.0e-3, 0.3)) << frequency << " Hz, channel " << ch;
                }
            }
    }
}

TEST (Filter_ResoEngine, BandsPeakAtTheirCentres)
{
    ResoRig rig;
    auto& f = rig.models.filter;
    f.setParamVal ("A2_w0", 0.0f);
    f.setParamVal ("A2_x0", 1.0f);
    f.resoBp1.value = 0.2f;
    f.resoBp2 = 0.6f;
    f.resoBp3 = 0.95f;
    f.resoReso.value = 1.0f;
    rig.run (24000);

    const auto centre = centreHz (0.6, 0.0, 1.0, rate);
    SineRun run;
    run.sampleRate = rate;
    run.settleSeconds = 0.2;
    run.measureSeconds = 0.2;
    const auto below = std::abs (measureSine (rig.processor(), centre / 1.03, run)[0]);
    const auto at = std::abs (measureSine (rig.processor(), centre, run)[0]);
    const auto above = std::abs (measureSine (rig.processor(), centre * 1.03, run)[0]);
    EXPECT_GT (at, below);
    EXPECT_GT (at, above);
    EXPECT_NEAR (at, driveZeroGain * 0.707 * 12.0, 0.1) << "band 2 at its centre: 0.707 · Q 12";
}

TEST (Filter_ResoEngine, RoutingModesMoveTheBandsWithTheirLfoChannels)
{
    // The display shows each band's position: its base plus its LFO channel (the envelope and
    // the position modulation are off). Channel 2 is the complement of LFO A: 1 − A, or −A when
    // bipolar; LFO B runs 1.3 times as fast as A.
    enum Relation
    {
        allAlike,       // mode 0: every band follows A
        middleOnB,      // mode 1: band 2 follows B
        middleOppositeA // mode 2: band 2 follows A's complement, band 3 follows B
    };
    struct Row
    {
        int mode;
        bool bipolar;
        Relation relation;
    };
    const Row rows[] = {
        { 0, false, allAlike }, { 1, false, middleOnB }, { 2, false, middleOppositeA }, { 2, true, middleOppositeA },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "mode " << row.mode << (row.bipolar ? ", bipolar" : ""));
        ResoRig rig;
        auto& f = rig.models.filter;
        const auto base = row.bipolar ? 0.5f : 0.05f;
        f.resoBp1.value = base;
        f.resoBp2 = base;
        f.resoBp3 = base;
        f.resoMode = row.mode;
        f.resoLfoBipolar = row.bipolar;
        f.resoLfoWave = 2; // ramp: the LFO value is its phase
        f.resoLfoFreeRate.value = 0.6f;
        f.resoLfoAmount.value = 1.0f;
        rig.run (4800);

        const auto depth = rig.engine.getLfoDepthTarget();
        EXPECT_NEAR (depth, 0.9f * (3.0f * std::pow (0.98f, 2.3f) - 2.0f * std::pow (0.98f, 3.3f)), 2.0e-3f)
            << "depth 1 is held at 0.99: 0.9 · curve (0.98)";
        EXPECT_FLOAT_EQ (rig.engine.getLfoRateTarget (1), 1.3f * rig.engine.getLfoRateTarget (0));

        bool bandsDiffered = false;
        for (int block = 0; block < 40; ++block)
        {
            rig.run (blockSize);
            const auto s = rig.shown();
            const auto d1 = s.positions[0] - base, d2 = s.positions[1] - base, d3 = s.positions[2] - base;
            switch (row.relation)
            {
                case allAlike:
                    ASSERT_EQ (d1, d2);
                    ASSERT_EQ (d1, d3);
                    break;
                case middleOnB:
                    ASSERT_EQ (d1, d3);
                    bandsDiffered = bandsDiffered || std::abs (d2 - d1) > 0.01f;
                    break;
                case middleOppositeA:
                    ASSERT_NEAR (d1 + d2, row.bipolar ? 0.0f : depth, 1.0e-5f) << "block " << block;
                    bandsDiffered = bandsDiffered || std::abs (d3 - d1) > 0.01f;
                    break;
            }
        }
        if (row.relation != allAlike)
        {
            EXPECT_TRUE (bandsDiffered) << "LFO B drifts away from A";
        }
    }
}

TEST (Filter_ResoEngine, CentredDepthsHoldTheBandsStill)
{
    // LFO depth 0.5 is no LFO at all and envelope depth 0.5 no envelope, however loud the input.
    ResoRig rig;
    auto& f = rig.models.filter;
    f.resoBp1.value = 0.3f;
    f.resoBp2 = 0.4f;
    f.resoBp3 = 0.7f;
    f.resoLfoFreeRate.value = 0.9f;
    f.resoEnvAttack.value = 0.0f;

    EXPECT_EQ (rig.engine.getLfoDepthTarget(), 0.0f);
    for (int block = 0; block < 50; ++block)
    {
        rig.run (blockSize, 0.8f);
        const auto s = rig.shown();
        ASSERT_EQ (s.positions[0], 0.3f);
        ASSERT_EQ (s.positions[1], 0.4f);
        ASSERT_EQ (s.positions[2], 0.7f);
    }
    EXPECT_EQ (rig.engine.getLfoDepthTarget(), 0.0f);
}

TEST (Filter_ResoEngine, EnvelopeRaisesTheBandsByTheInputLevel)
{
    // A steady level L on both channels, at 0 dB input gain and full depth: the follower settles
    // at (L + L) · 0.707, and every band moves up by that times 2 · 0.999999 − 1.
    ResoRig rig;
    auto& f = rig.models.filter;
    f.resoBp1.value = 0.1f;
    f.resoBp2 = 0.1f;
    f.resoBp3 = 0.1f;
    f.resoEnvAmount.value = 1.0f;
    f.resoEnvAttack.value = 0.0f;
    rig.run (48000, 0.25f);

    const auto expected = 0.1f + 0.5f * 0.707f * 0.999998f;
    for (const auto position : rig.shown().positions)
        EXPECT_NEAR (position, expected, 1.0e-4f);
}

TEST (Filter_ResoEngine, SyncedLfoFollowsTheHostPositionUnlessItsRateIsModulated)
{
    for (const bool modulated : { false, true })
    {
        SCOPED_TRACE (modulated ? "free rate modulated" : "free rate plain");
        ResoRig early, late;
        for (auto* rig : { &early, &late })
        {
            auto& f = rig->models.filter;
            f.resoBp1.value = 0.05f;
            f.resoLfoWave = 2;
            f.resoLfoAmount.value = 1.0f;
            f.resoLfoSync = true;
            f.resoLfoSyncRate.value = 9.0f; // a quarter note
            if (modulated)
            {
                f.resoLfoFreeRate.handleParamVals ("x1", 56.0f); // a silent source
                f.resoLfoFreeRate.handleParamVals ("x2", 0.5f);
            }
            rig->models.seq.isPlaying = true;
            rig->models.seq.ppqPosition = 0.0;
            rig->run (20 * blockSize);
        }

        // The later engine has run further; at the same host position both show the same phase.
        late.run (7 * blockSize);
        for (auto* rig : { &early, &late })
            rig->models.seq.ppqPosition = 12.3;
        early.run (blockSize);
        late.run (blockSize);

        const auto a = early.shown().positions[0], b = late.shown().positions[0];
        if (modulated)
            EXPECT_GT (std::abs (a - b), 0.01f) << "runs free";
        else
            EXPECT_NEAR (a, b, 1.0e-5f);
    }
}

TEST (Filter_ResoEngine, AStartingEngineAppliesTheStoredRangeWithoutAChange)
{
    ResoRig first;
    first.models.filter.setParamVal ("A2_w0", 0.2f);
    first.models.filter.setParamVal ("A2_x0", 0.7f);
    first.run (blockSize);
    EXPECT_FALSE (first.models.filter.resoRangeChanged.load()) << "the running engine took the change";

    // Another engine over the same settings, prepared later with no change since.
    Filter_ResoDisplay display;
    Filter_ResoEngine later (first.models.filter, first.models.mod, first.models.fx, first.models.seq, display);
    later.setModSigBlk (juce::dsp::AudioBlock<float> (first.modSignals));
    later.prepare ({ rate, (juce::uint32) blockSize, 2 });
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::dsp::AudioBlock<float> block (buffer);
    later.process (juce::dsp::ProcessContextReplacing<float> (block));

    ResoDisplaySnapshot shown;
    ASSERT_TRUE (display.takeShown (shown));
    EXPECT_NEAR (shown.lowHz, 50.0 * std::pow (160.0, 0.2), 0.5);
    EXPECT_NEAR (shown.highHz, 50.0 * std::pow (160.0, 0.7), 5.0);
    EXPECT_NEAR (later.mapCentre (0.5f), std::sqrt (shown.lowHz * shown.highHz), 1.0);
}

TEST (Filter_ResoEngine, ProcessResetAndRestartAllocateNothingAndStayFinite)
{
    ResoRig rig;
    auto& f = rig.models.filter;
    f.resoReso.value = 1.0f;
    f.resoDrive.value = 1.0f;
    f.resoDrivePos = 1;
    f.resoLfoAmount.value = 0.9f;
    f.resoEnvAmount.value = 0.9f;
    f.resoLfoSync = true;
    rig.models.seq.isPlaying = true;

    auto noise = makeNoise (2, blockSize, 4.0f);
    juce::dsp::AudioBlock<float> block (noise);
    const juce::String rangeLow ("A2_w0");
    qotest::AllocationCounter counter;
    for (int i = 0; i < 50; ++i)
    {
        f.resoMode = i % 3;
        f.setParamVal (rangeLow, 0.01f * (float) i);
        rig.engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    rig.engine.reset();
    rig.engine.restart();
    EXPECT_EQ (counter.getCount(), 0u);
    EXPECT_LT (peakOrInfinity (noise), 100.0f);
}
} // namespace resoenginetest
