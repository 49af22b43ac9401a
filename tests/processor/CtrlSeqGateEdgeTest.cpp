// The control sequencer's gates as a gated unit hears them, clocked by a host play head at
// several host block sizes: each gate must open and close at its step boundary, wherever that
// falls inside a host block, so that the same project sounds the same at any block size.
#include "engine/fx/FxRackTestSupport.h"
#include "engine/mod/CtrlSeq_Engine.h"
#include "processor/CtrlSeqClock.h"
#include "support/RampDifferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr double samplesPerBeat = 24000.0; // 120 bpm
constexpr FxId utilityId = 34;
constexpr int numSamples = 4 * 96000 - 3000; // nearly four cycles of sixteenths, ending mid-step
constexpr int rampLength = 384;                // the unit's 8 ms gate ramps at 48 kHz
/** Input peaks at 0.5; open (+12 dB) and closed (unity) outputs differ by at most 2.5 times
    that, and a ramp moves 1/384 of it a sample. */
constexpr float rampStep = (3.9810717f + 1.0f) * 0.5f / (float) rampLength;
/** Past the first blocks, in which the clock starts from phase 0 and finds the host's
    position, and past the utility's own glides; the pattern's first gate comes later. */
constexpr int compareFrom = 9000;

/** The gate blocks of track 1 as the grid stores them (grid track, first step, length), and
    below as step ranges: steps the 16- and the 8-step pattern both play, single steps with
    gaps between them, and two adjacent blocks (4 and 5) that hold the gate across their
    boundary when both open. */
const char* const gateBlocks[] = { "0_2_1", "0_4_1", "0_5_1", "0_7_1" };
struct Block
{
    int start, end;
};
const Block patternBlocks[] = { { 2, 3 }, { 4, 5 }, { 5, 6 }, { 7, 8 } };

struct Case
{
    const char* name;
    float shuffle = 0.0f;
    int clockType = 0;
    double cyclesPerSecond = 0.5; // sixteenths at 120 bpm
    int size = 15;
    double probability = 1.0;
};

/** A gate edge: the sample at which the track's gate opens or closes. */
struct Edge
{
    int sample;
    bool open;
};

/** The control sequencer's clock and a utility unit (+12 dB, panned hard right) on track 1
    sharing one set of data models, with a host transport playing from sample 0. */
struct GatedUtility
{
    GatedUtility (const Case& c, int blockSize) : block (blockSize), dry (2, blockSize), work (2, blockSize), gateCopy (2, blockSize)
    {
        auto& seq = models.seq;
        seq.bindToTree (tree);
        clockState.prepare ({ rate, (juce::uint32) blockSize, 2 });
        clockState.rng.setSeed (seed);
        seq.setParamVal ("S_g0", 1.0f);
        seq.shuffle = c.shuffle;
        seq.clockType = c.clockType;
        seq.size = c.size;
        seq.isPlaying = true;

        auto grid = tree.getOrCreateChildWithName ("gridptrn1", nullptr);
        for (int b = 0; b < (int) std::size (gateBlocks); ++b)
            grid.setProperty ("G_" + juce::String (b + 1), gateBlocks[b], nullptr);
        tree.getOrCreateChildWithName ("probptrn", nullptr)
            .getOrCreateChildWithName ("ptrn1", nullptr)
            .setProperty ("prob1", c.probability, nullptr);
        seq.recallAllPatternData();

        unit = QoFxUnitFactory().create (utilityId, models.deps());
        auto modView = models.modBlock();
        auto dryView = juce::dsp::AudioBlock<float> (dry);
        unit->setModSigBlk (modView);
        unit->setDryBlk (dryView);
        unit->setScratchBlocks (juce::dsp::AudioBlock<float> (work), juce::dsp::AudioBlock<float> (gateCopy));
        auto& record = models.fx.utility;
        record.ctrlSeqTrack = 1;
        record.gain.value = 1.0f;
        record.pan.value = 1.0f;
        unit->prepare ({ rate, (juce::uint32) blockSize, 2 });
    }

    /** Runs the signal through clock and unit block by block, as the processor does, and
        returns the edges of track 1's gate entries. */
    std::vector<Edge> run (fxracktest::StereoSignal& signal)
    {
        std::vector<Edge> edges;
        bool open = false;
        for (int start = 0; start < (int) signal.left.size(); start += block)
        {
            const auto n = std::min (block, (int) signal.left.size() - start);
            models.seq.ppqPosition = start / samplesPerBeat;
            clock.advance (n);

            const auto gate = models.seq.trackGates[0].load();
            if (gate.gateOn != open)
            {
                open = gate.gateOn;
                edges.push_back ({ start + std::max (gate.gateOffset, 0), open });
            }

            float* channels[] = { signal.left.data() + start, signal.right.data() + start };
            juce::dsp::AudioBlock<float> audio (channels, 2, (size_t) n);
            unit->process (juce::dsp::ProcessContextReplacing<float> (audio));
        }
        return edges;
    }

    static constexpr juce::int64 seed = 0x5eed;
    int block;
    fxracktest::FxModels models;
    juce::ValueTree tree { "trigseq" };
    CtrlSeq_Engine clockState;
    CtrlSeqClock clock { clockState, models.seq };
    juce::AudioBuffer<float> dry, work, gateCopy;
    std::unique_ptr<QoFxEngineBase> unit;
};

/** Where the gates of the pattern must switch: each step boundary is the first sample whose
    swung phase, the host's position in cycles warped by the swing table, falls in the next
    step; probability rolls are drawn from a generator seeded as the clock's, one at each
    block's first step. */
std::vector<Edge> expectedEdges (const Case& c, float swingAmount)
{
    qo::qodsp::QoSwinger<float> swing;
    swing.amount = swingAmount;
    swing.updateSwingTable();
    juce::Random rolls (GatedUtility::seed);
    const auto numSteps = c.size + 1;
    const auto cyclesPerSample = c.cyclesPerSecond / rate;

    std::vector<Edge> edges;
    bool open = false;
    int lastStep = -1, stepsBegun = -1;
    for (int s = 0; s < numSamples; ++s)
    {
        // A sample's phase counts the sample itself: the clock adds each increment first.
        const auto cycles = (double) (s + 1) * cyclesPerSample;
        const auto phase = (float) (cycles - std::floor (cycles));
        const auto step = std::clamp ((int) (16.0f * swing.warp (phase)), 0, 15);
        if (step == lastStep)
            continue;

        lastStep = step;
        const auto position = ++stepsBegun % numSteps;
        auto nowOpen = false;
        for (const auto& b : patternBlocks)
        {
            if (position == b.start)
                nowOpen = c.probability >= 1.0 || rolls.nextFloat() < (float) c.probability;
            else if (b.start < position && position < b.end)
                nowOpen = open;
        }

        if (nowOpen != open)
            edges.push_back ({ s, nowOpen });
        open = nowOpen;
    }
    return edges;
}

/** Two sines, a different one on each channel. */
fxracktest::StereoSignal steadyInput()
{
    return fxracktest::StereoSignal::sines (numSamples, 220.0, 0.5f, 330.0, 0.25f);
}
} // namespace

TEST (CtrlSeqGateEdges, GatesSwitchAtTheirStepBoundaryWhateverTheHostBlockSize)
{
    const Case cases[] = {
        { "straight" },
        { "shuffle +0.5", 0.5f },
        { "shuffle -0.5", -0.5f },
        { "triplet", 0.0f, 1, 0.75 },
        { "8-step pattern", 0.0f, 0, 0.5, 7 },
        { "probability 0", 0.0f, 0, 0.5, 15, 0.0 },
        { "probability 0.5", 0.0f, 0, 0.5, 15, 0.5 },
        { "probability 0.5, 8 steps, swung", 0.5f, 0, 0.5, 7, 0.5 },
    };
    const int blockSizes[] = { 64, 512, 2048 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<fxracktest::StereoSignal> outputs;
        std::vector<Edge> expected;
        for (const auto blockSize : blockSizes)
        {
            SCOPED_TRACE (testing::Message() << blockSize << "-sample blocks");
            GatedUtility rig (c, blockSize);
            auto signal = steadyInput();
            const auto edges = rig.run (signal);
            expected = expectedEdges (c, rig.clockState.swinger.amount);

            if (c.probability == 0.0)
            {
                EXPECT_TRUE (expected.empty());
            }
            else
            {
                EXPECT_GE (expected.size(), 8u) << "the pattern opens and closes its gates";
            }
            ASSERT_EQ (edges.size(), expected.size());
            for (size_t e = 0; e < edges.size(); ++e)
            {
                EXPECT_EQ (edges[e].open, expected[e].open) << "edge " << e;
                EXPECT_NEAR (edges[e].sample, expected[e].sample, 1) << "edge " << e << (expected[e].open ? ", opening" : ", closing");
            }
            outputs.push_back (std::move (signal));
        }

        // The unit switches at the edges with its own 8 ms ramps: outside them the output is
        // the same at every block size. The swung phase is single precision, so an edge may
        // fall a sample apart at two block sizes; inside a ramp the outputs then differ by up
        // to one ramp step.
        const auto inRamp = [&expected] (int i)
        {
            return std::any_of (expected.begin(), expected.end(), [i] (const Edge& e) { return i >= e.sample - 1 && i <= e.sample + rampLength + 1; });
        };
        for (size_t b = 1; b < outputs.size(); ++b)
        {
            SCOPED_TRACE (testing::Message() << blockSizes[b] << " against " << blockSizes[0] << "-sample blocks");
            const auto worst = rampdifferences::over (compareFrom, numSamples, [&] (int i)
            {
                return std::max (std::abs (outputs[0].left[(size_t) i] - outputs[b].left[(size_t) i]),
                                 std::abs (outputs[0].right[(size_t) i] - outputs[b].right[(size_t) i]));
            }, inRamp);
            EXPECT_LT (worst.outside, 1.0e-6f) << "outside the ramps, worst at sample " << worst.outsideAt;
            EXPECT_LE (worst.inside, rampStep * 1.001f) << "inside the ramps";
        }
    }
}
