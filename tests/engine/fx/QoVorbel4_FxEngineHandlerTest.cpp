#include "FxRackTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace fxrackhandlertest
{
using namespace fxracktest;

/** What the probe units did, shared by all of them. */
struct ProbeLog
{
    int live = 0;
    int built = 0;
    int resets = 0;
    int displayCalls = 0;
    std::array<FxId, numFxTypes> runOrder {};
    int numRun = 0;
};

/** A unit that scales its block and adds an offset, counts its blocks (state that must survive
    a reorder) and reports a fixed latency. */
class ProbeUnit : public QoFxEngineBase
{
public:
    ProbeUnit (FxId id, const QoFxUnitDeps& deps, ProbeLog& logToUse, float scaleToUse, float offsetToUse, int latencyToUse)
        : QoFxEngineBase (id, deps.fxData, deps.modData, deps.seqData),
          log (logToUse), scale (scaleToUse), offset (offsetToUse), latency (latencyToUse)
    {
        ++log.live;
        ++log.built;
    }

    ~ProbeUnit() override { --log.live; }

    void prepare (const juce::dsp::ProcessSpec& newSpec) override
    {
        QoFxEngineBase::prepare (newSpec);
        prepared = true;
    }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        auto& block = context.getOutputBlock();
        block.multiplyBy (scale);
        block.add (offset);
        log.runOrder[(size_t) log.numRun++] = fxId;
        ++blocksRun;
    }

    void reset() override { ++log.resets; }
    void updateDispSig() override { ++log.displayCalls; }
    int getNumLatency() const override { return latency; }

    ProbeLog& log;
    float scale, offset;
    int latency;
    int blocksRun = 0;
};

struct Probe
{
    FxId id;
    float scale, offset;
    int latency;
};

// Probes stand in for unit types whose engines are not part of this rack test.
constexpr Probe probes[] = {
    { 0, 2.0f, 0.0f, 0 },  // the filter section
    { 5, 2.0f, 0.0f, 0 },
    { 7, 1.0f, 1.0f, 0 },
    { 12, 4.0f, 0.0f, 0 },
    { 16, 1.0f, 0.0f, 7 }, // an oversampled unit
    { 21, 1.0f, 0.0f, 5 }, // another
};

/** A type the tests' factory builds nothing for, whether or not it has an engine. */
constexpr FxId typelessId = 8;

struct FxRackFixture : ::testing::Test
{
    FxRackFixture()
    {
        rack.setModSigBlk (models.modBlock());
        rack.prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
    }

    QoFxUnitFactory makeFactory()
    {
        QoFxUnitFactory factory;
        for (const auto& p : probes)
            factory.setCreator (p.id, [this, p] (FxId id, const QoFxUnitDeps& deps) -> std::unique_ptr<QoFxEngineBase> {
                return std::make_unique<ProbeUnit> (id, deps, log, p.scale, p.offset, p.latency);
            });
        factory.setCreator (typelessId, nullptr);
        return factory;
    }

    /** Stores the order as the editor does, then lets the rack follow it. */
    bool setOrder (const std::vector<int>& ids) { return setOrderText (orderText (ids)); }

    bool setOrderText (const juce::String& text)
    {
        models.fxTree.setProperty ("F_Z0_b0", text, nullptr);
        return rack.syncToRackOrder();
    }

    void setRackPower (bool on) { models.fxTree.setProperty ("F_Z0_a0", on ? 1.0f : 0.0f, nullptr); }

    /** One block of n samples of constant input on both channels, as the audio thread runs it;
        returns the left output. */
    std::vector<float> run (int n = maxBlock, float input = 1.0f)
    {
        log.numRun = 0;
        StereoSignal signal (n);
        std::fill (signal.left.begin(), signal.left.end(), input);
        std::fill (signal.right.begin(), signal.right.end(), input);
        runInBlocks (rack, signal, n);
        return signal.left;
    }

    std::vector<FxId> ranIds() const { return { log.runOrder.begin(), log.runOrder.begin() + log.numRun }; }

    std::vector<FxId> publishedIds() const
    {
        std::vector<FxId> ids;
        for (auto* unit : rack.getPublishedChain())
            ids.push_back (unit->getFxId());
        return ids;
    }

    ProbeUnit& probe (FxId id) { return dynamic_cast<ProbeUnit&> (*rack.getUnit (id)); }

    ProbeLog log;
    FxModels models;
    QoVorbel4_FxEngineHandler rack { models.filter, models.fx, models.mod, models.seq, models.scopeQueue, makeFactory() };
};
} // namespace fxrackhandlertest

using fxrackhandlertest::FxRackFixture;
using fxracktest::maxBlock;
using fxracktest::StereoSignal;

TEST_F (FxRackFixture, AnEmptyRackPassesAudioUnchanged)
{
    // No order at all, and an order whose only type has no engine.
    for (const auto* text : { "FX:", "FX:90" })
    {
        SCOPED_TRACE (text);
        setOrderText (text);
        auto signal = StereoSignal::sines (4 * maxBlock, 220.0, 0.8f, 330.0, -0.5f);
        const auto input = signal;
        fxracktest::runInBlocks (rack, signal, 300);
        EXPECT_EQ (signal.left, input.left);
        EXPECT_EQ (signal.right, input.right);
    }
}

TEST_F (FxRackFixture, AnOrderTakesEffectAtTheBlockAfterItWasApplied)
{
    // The editor's default order: the filter section alone.
    models.fxTree.setProperty ("F_Z0_b0", "FX:10", nullptr);
    EXPECT_TRUE (models.fx.rackChanged.load());
    EXPECT_EQ (run()[0], 1.0f) << "the rack has not applied the order yet";

    EXPECT_TRUE (rack.syncToRackOrder());
    EXPECT_FALSE (models.fx.rackChanged.load());
    EXPECT_EQ (log.built, 1) << "built and prepared on this thread, before the audio thread sees it";
    EXPECT_TRUE (rack.getUnit (0)->prepared);

    EXPECT_EQ (run()[0], 2.0f);
    EXPECT_FALSE (rack.syncToRackOrder()) << "an unchanged order publishes nothing";
}

TEST_F (FxRackFixture, UnitsRunInChainOrderInPlaceAndAReorderKeepsThem)
{
    // 5 doubles, 7 adds one: the order decides the result.
    setOrder ({ 5, 7 });
    EXPECT_EQ (run()[0], 3.0f);
    EXPECT_EQ (ranIds(), (std::vector<FxId> { 5, 7 }));
    EXPECT_EQ (log.displayCalls, 2) << "every unit's display hook runs once per block";
    run();
    EXPECT_EQ (probe (5).blocksRun, 2);

    setOrder ({ 7, 5 });
    EXPECT_EQ (run()[0], 4.0f);
    EXPECT_EQ (ranIds(), (std::vector<FxId> { 7, 5 }));
    EXPECT_EQ (log.built, 2) << "a reorder builds nothing";
    EXPECT_EQ (probe (5).blocksRun, 3) << "the unit kept its state";
    EXPECT_EQ (rack.getNumRetiredUnits(), 0);
}

TEST_F (FxRackFixture, RepeatedUnknownAndOutOfRangeTypesAreSkipped)
{
    // Tokens: 80 → 7, 80 again, 9990 → 998, -10 → −2, 440 → 43 (one past the last type),
    // 0 → −1, 90 → 8 (no engine), 60 → 5.
    setOrderText ("FX:80 80 9990 -10 440 0 90 60");
    EXPECT_EQ (publishedIds(), (std::vector<FxId> { 7, 5 }));
    EXPECT_EQ (run()[0], 4.0f);
    EXPECT_EQ (log.built, 2);
}

TEST_F (FxRackFixture, RemovalDestroysTheUnitAndReAddingStartsFresh)
{
    setOrder ({ 5, 7 });
    run();
    run();

    setOrder ({ 5 });
    EXPECT_EQ (log.live, 2) << "the audio thread may still be running the removed unit";
    EXPECT_EQ (run()[0], 2.0f);
    rack.syncToRackOrder();
    EXPECT_EQ (log.live, 1) << "deleted on this thread once the audio thread let go";
    EXPECT_EQ (rack.getNumRetiredUnits(), 0);

    setOrder ({ 5, 7 });
    EXPECT_EQ (log.built, 3);
    EXPECT_EQ (probe (7).blocksRun, 0);
    EXPECT_EQ (probe (5).blocksRun, 3);
}

TEST_F (FxRackFixture, RackPowerCrossfadesWithTheDryInputOver50ms)
{
    // Linear gain ramps of floor (44100 × 0.05) = 2205 samples; the units keep running.
    constexpr int rampLength = 2205;
    setOrder ({ 12 }); // × 4
    EXPECT_EQ (run()[0], 4.0f);

    struct Phase
    {
        bool on;
        float from, to;
    };
    for (const auto& phase : { Phase { false, 4.0f, 1.0f }, Phase { true, 1.0f, 4.0f } })
    {
        SCOPED_TRACE (phase.on ? "on" : "off");
        setRackPower (phase.on);
        std::vector<float> out;
        for (int i = 0; i < 6; ++i)
        {
            const auto block = run();
            out.insert (out.end(), block.begin(), block.end());
        }

        for (int k : { 0, 1102, 2203 })
        {
            const auto t = (float) (k + 1) / (float) rampLength;
            EXPECT_NEAR (out[(size_t) k], phase.from + (phase.to - phase.from) * t, 1.0e-4f) << k;
        }
        EXPECT_NEAR (out[rampLength - 1], phase.to, 1.0e-5f);
        EXPECT_EQ (out.back(), phase.to);
    }
    EXPECT_EQ (probe (12).blocksRun, 13);
}

TEST_F (FxRackFixture, LatencySumAndFlagFollowTheUnits)
{
    // Preparing raises the flag even though the sum (0) did not change: the processor reported
    // no latency while it prepared.
    EXPECT_TRUE (rack.takeLatencyChanged());
    EXPECT_FALSE (rack.takeLatencyChanged());

    struct Step
    {
        std::vector<int> order;
        int latency;
        bool changed;
    };
    const Step steps[] = {
        { { 16 }, 7, true },
        { { 16, 21 }, 12, true },
        { { 21, 16 }, 12, false }, // a reorder changes no sum
        { { 21, 5 }, 5, true },
        { {}, 0, true },
    };

    for (const auto& step : steps)
    {
        setOrder (step.order);
        EXPECT_FALSE (rack.takeLatencyChanged()) << "the sum follows the chain the audio thread runs";
        run();
        EXPECT_EQ (rack.getNumLatency(), step.latency);
        EXPECT_EQ (rack.takeLatencyChanged(), step.changed);
    }

    setOrder ({ 21 });
    run();
    rack.takeLatencyChanged();
    rack.prepare ({ 48000.0, (juce::uint32) maxBlock, 2 });
    EXPECT_TRUE (rack.takeLatencyChanged()) << "re-reported after every prepare";
    EXPECT_EQ (rack.getNumLatency(), 5);
}

TEST_F (FxRackFixture, ResetClearsTheModulationBlockAndResetsTheRunningUnits)
{
    setOrder ({ 5, 7 });
    run();
    models.mod.lastBlockSize = 512;
    for (int ch = 0; ch < models.modBuffer.getNumChannels(); ++ch)
        juce::FloatVectorOperations::fill (models.modBuffer.getWritePointer (ch), 0.5f, maxBlock);

    const auto resetsBefore = log.resets;
    rack.reset();
    EXPECT_EQ (log.resets - resetsBefore, 2);
    EXPECT_EQ (models.mod.lastBlockSize, 0);
    EXPECT_EQ (models.modBuffer.getMagnitude (0, maxBlock), 0.0f);
}

TEST_F (FxRackFixture, PreparingTakesTheNewestChainSoResetSkipsDroppedUnits)
{
    // A dropped unit lent the old scratch blocks must not be reset after preparing frees them.
    setOrder ({ 5, 7 });
    run();
    setOrder ({ 5 });
    EXPECT_EQ (log.live, 2) << "the audio thread has not let go of the dropped unit yet";

    rack.prepare ({ fxracktest::sampleRate, (juce::uint32) (2 * maxBlock), 2 });
    const auto resetsBefore = log.resets;
    rack.reset();
    EXPECT_EQ (log.resets - resetsBefore, 1);
    rack.syncToRackOrder();
    EXPECT_EQ (log.live, 1);
    EXPECT_EQ (rack.getNumRetiredUnits(), 0);
}

TEST_F (FxRackFixture, AHaasDelaysPendingSamplesSurviveAReorderButNotARemoval)
{
    // Haas amount 0: the left channel lags 40 ms (1763.96 samples at 44.1 kHz, the control being
    // limited to 0.00001). Once the glide has settled, an impulse goes in; the scope, which
    // passes audio unchanged, is moved around the Haas unit while the impulse is in its line.
    models.fx.haas.haasOffset.value = 0.0f;

    auto impulseAfter = [this] (const std::vector<int>& orderWhilePending) {
        setOrder ({ 35 });
        StereoSignal settle ((int) (20.0 * fxracktest::sampleRate));
        fxracktest::runInBlocks (rack, settle);

        StereoSignal signal (4 * maxBlock);
        signal.left[0] = 1.0f;
        float* first[] = { signal.left.data(), signal.right.data() };
        juce::dsp::AudioBlock<float> block (first, 2, (size_t) maxBlock);
        rack.process (juce::dsp::ProcessContextReplacing<float> (block));

        setOrder (orderWhilePending);
        setOrder ({ 35, 37 });
        StereoSignal rest (3 * maxBlock);
        fxracktest::runInBlocks (rack, rest);
        std::copy (rest.left.begin(), rest.left.end(), signal.left.begin() + maxBlock);
        return signal.left;
    };

    const auto reordered = impulseAfter ({ 37, 35 });
    EXPECT_NEAR (reordered[1763] + reordered[1764], 1.0f, 1.0e-3f);
    EXPECT_NEAR (reordered[1764], 0.96f, 0.01f);

    // Removed and added again: a fresh unit whose line holds nothing.
    const auto readded = impulseAfter ({ 37 });
    EXPECT_EQ (fxracktest::peak (readded, maxBlock, (int) readded.size()), 0.0f);
}

TEST_F (FxRackFixture, ProcessNeverAllocatesWhileTheMessageThreadRebuilds)
{
    // The real utility, Haas, bass mono and scope units, rebuilt in ever new orders while an
    // audio thread runs blocks.
    std::atomic<bool> done { false };
    std::atomic<std::size_t> allocations { 0 };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&] {
        StereoSignal signal (maxBlock);
        qotest::AllocationCounter counter;
        while (! done.load())
        {
            for (int i = 0; i < maxBlock; ++i)
                signal.left[(size_t) i] = signal.right[(size_t) i] = 0.25f * (float) ((i % 7) - 3);
            fxracktest::runInBlocks (rack, signal);
            ++blocks;
        }
        allocations = counter.getCount();
    });

    const std::vector<int> orders[] = { { 34, 35, 36, 37 }, { 37, 36 }, {}, { 35, 34 }, { 36, 34, 37, 35 }, { 34 } };
    for (int i = 0; i < 300 || blocks.load() < 300; ++i)
        setOrder (orders[i % 6]);
    done = true;
    audio.join();
    run(); // this thread is the audio thread now: let go of the last chain
    rack.syncToRackOrder();

    EXPECT_EQ (allocations.load(), 0u);
    EXPECT_EQ (rack.getNumRetiredUnits(), 0);
}
