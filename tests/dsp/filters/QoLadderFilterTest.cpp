/*
 * Compares QoLadderFilter with an analytic model of the same ladder, and checks how its mode,
 * spread, enable and cutoff controls affect state and output. The modeDesigns table and
 * ladderResponse give the expected complex gain, while PreparedLadder and smallSignal supply the
 * measured one at a level where the tanh table acts as a constant gain. Tests of state handling
 * compare whole noise blocks for exact equality instead. A change of cutoff or spread reaches the
 * filter through updateCutoffFreq.
 */
#include "dsp/filters/QoLadderFilter.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{
using Ladder = QoLadderFilter<float>;

// taps[n] is the weight of the signal after n stages, with taps[0] taken at the input node. Tests
// pick LPF24 as modeDesigns[5], so the order of the table matters.
struct ModeDesign
{
    int mode;
    const char* name;
    std::array<double, 5> taps;
    double comp;
};

// The classic ladder tap mixes: low-passes take one stage output, high-passes the binomial
// (1 - H)^n expansion, band-passes H^m (1 - H)^n; the resonance compensation is off for the
// high-passes.
const ModeDesign modeDesigns[] = {
    { Ladder::LPF12, "LPF12", { 0, 0, 1, 0, 0 }, 0.5 },   { Ladder::HPF12, "HPF12", { 1, -2, 1, 0, 0 }, 0.0 },
    { Ladder::BPF12, "BPF12", { 0, 0, -1, 1, 0 }, 0.5 },  { Ladder::LPF18, "LPF18", { 0, 0, 0, 1, 0 }, 0.5 },
    { Ladder::HPF18, "HPF18", { 1, -3, 3, -1, 0 }, 0.0 }, { Ladder::LPF24, "LPF24", { 0, 0, 0, 0, 1 }, 0.5 },
    { Ladder::HPF24, "HPF24", { 1, -4, 6, -4, 1 }, 0.0 }, { Ladder::BPF24, "BPF24", { 0, 0, 1, -2, 1 }, 0.5 },
};

/** Small-signal transfer function of the ladder design at frequency f.

    Each stage is the one-pole y = b0·x + b1·x[-1] + a1·y[-1] with a1 = e^(-2π·fc/fs),
    b0 = (1 - a1)·10/13 and b1 = (1 - a1)·3/13. The input node adds the driven input, scaled by
    (1 + 4R·comp), to -4R times the fourth stage's output of one sample before. Around zero the
    128-point tanh table is the straight chord between ±5/127, of slope tanh(5/127)·127/5. */
Complex ladderResponse (const ModeDesign& design, double cutoff, double sampleRate, double resonance, double drive, double f)
{
    // About 0.9995, slightly under the slope of 1 that tanh itself has at zero.
    const auto tableSlope = std::tanh (5.0 / 127.0) * 127.0 / 5.0;
    // The make-up gain falls as drive rises: about 0.767 at drive 1.2 and 0.424 at drive 3.
    const auto gain = std::pow (drive, -2.642) * 0.6103 + 0.3903;
    const auto drive2 = drive * 0.04 + 0.96;
    const auto gain2 = std::pow (drive2, -2.642) * 0.6103 + 0.3903;
    // Resonance 0 still gives R = 0.1, so the loop keeps a feedback factor of 4R = 0.4 and never
    // opens fully.
    const auto R = 0.1 + 0.9 * resonance;

    const auto a1 = std::exp (-2.0 * pi * cutoff / sampleRate);
    const auto b0 = (1.0 - a1) * 10.0 / 13.0, b1 = (1.0 - a1) * 3.0 / 13.0;
    const auto zInv = std::polar (1.0, -2.0 * pi * f / sampleRate);
    // At DC the stage gain is (10/13 + 3/13) · (1 - a1) / (1 - a1) = 1, so the stages do not
    // change the level there.
    const auto stage = (b0 + b1 * zInv) / (1.0 - a1 * zInv);

    const auto input = gain * drive * tableSlope * (1.0 + 4.0 * R * design.comp);
    const auto loop = 4.0 * R * gain2 * drive2 * tableSlope * zInv * std::pow (stage, 4);
    // The node is the input minus loop times the node itself; solving for the node gives this
    // division.
    const auto node = input / (1.0 + loop);

    Complex mix = 0.0, power = 1.0;
    for (const auto tap : design.taps)
    {
        // power holds stage^n at tap n. For BPF12 the sum is -H^2 + H^3 = -H^2 · (1 - H), so the
        // expected phase includes an inversion.
        mix += tap * power;
        power *= stage;
    }
    return 1.2 * node * mix;
}

struct PreparedLadder
{
    PreparedLadder (int mode, float cutoff, double sampleRate = 44100.0)
    {
        // The sample rate limits the cutoff, so prepare comes first. Assigning the cutoff field
        // alone does not retune the ladder, which is why updateCutoffFreq comes last.
        ladder.prepare (makeSpec (sampleRate));
        ladder.setMode (mode);
        ladder.cutoff = cutoff;
        ladder.updateCutoffFreq();
    }

    BlockProcessor processor()
    {
        return [this] (juce::dsp::AudioBlock<float>& block)
        { ladder.process (juce::dsp::ProcessContextReplacing<float> (block)); };
    }

    Ladder ladder;
};

/** Small enough to keep every table lookup on the straight chord around zero. */
SineRun smallSignal (double sampleRate = 44100.0)
{
    SineRun run;
    run.sampleRate = sampleRate;
    // The chord around zero reaches to 5/127 = 0.039, so a peak of 0.002 leaves a factor of almost
    // 20 for drive, input compensation and resonance.
    run.amplitude = 2.0e-3;
    return run;
}

void processBuffer (Ladder& ladder, juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> block (buffer);
    ladder.process (juce::dsp::ProcessContextReplacing<float> (block));
}

// Loops over the size of a, so b must have at least as many channels and samples.
bool buffersEqual (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;
    return true;
}
} // namespace

TEST (QoLadderFilter, EveryModeMatchesTheLadderTransferFunction)
{
    struct Setting
    {
        float resonance, drive;
    };
    const Setting settings[] = { { 0.0f, 1.2f }, { 0.5f, 1.2f }, { 0.2f, 3.0f } };

    for (const auto& design : modeDesigns)
    {
        for (const auto& setting : settings)
        {
            for (const auto f : { 250.0, 1000.0, 4000.0 })
            {
                // A new ladder for each probe keeps the ringing of one measurement out of the
                // next.
                PreparedLadder p (design.mode, 1000.0f);
                p.ladder.setResonance (setting.resonance);
                p.ladder.setDrive (setting.drive);

                const auto expected = ladderResponse (design, 1000.0, 44100.0, setting.resonance, setting.drive, f);
                for (const auto& gain : measureSine (p.processor(), f, smallSignal()))
                    EXPECT_TRUE (gainMatches (gain, expected)) << design.name << ", resonance " << setting.resonance
                                                               << ", drive " << setting.drive << ", " << f << " Hz";
            }
        }
    }
}

TEST (QoLadderFilter, ModesFallAtTheirSlopesFarFromTheCutoff)
{
    struct Row
    {
        int mode;
        const char* name;
        double slopeAbove; // dB per octave two octaves past 16 times the cutoff
        double slopeBelow; // dB per octave between 1/32 and 1/16 of the cutoff
    };
    const Row rows[] = {
        { Ladder::LPF12, "LPF12", -12.0, 0.0 }, { Ladder::LPF18, "LPF18", -18.0, 0.0 }, { Ladder::LPF24, "LPF24", -24.0, 0.0 },
        { Ladder::HPF12, "HPF12", 0.0, 12.0 },  { Ladder::HPF18, "HPF18", 0.0, 18.0 },  { Ladder::HPF24, "HPF24", 0.0, 24.0 },
        { Ladder::BPF12, "BPF12", -12.0, 6.0 }, { Ladder::BPF24, "BPF24", -12.0, 12.0 },
    };
    constexpr double rate = 96000.0;

    const auto octaveStep = [] (int mode, float cutoff, double f)
    {
        // Each frequency gets its own ladder, and the ratio of the two gains is the slope over one
        // octave. A result of -24 dB means the upper gain is 0.063 times the lower one.
        PreparedLadder low (mode, cutoff, rate), high (mode, cutoff, rate);
        const auto a = std::abs (measureSine (low.processor(), f, smallSignal (rate))[0]);
        const auto b = std::abs (measureSine (high.processor(), 2.0 * f, smallSignal (rate))[0]);
        return toDb (b / a);
    };

    for (const auto& row : rows)
    {
        EXPECT_NEAR (octaveStep (row.mode, 300.0f, 4800.0), row.slopeAbove, 0.6) << row.name << " above the cutoff";
        EXPECT_NEAR (octaveStep (row.mode, 4000.0f, 125.0), row.slopeBelow, 0.6) << row.name << " below the cutoff";
    }
}

TEST (QoLadderFilter, SpreadMovesOnlyChannelOneAndIsBounded)
{
    struct Row
    {
        float spread;
        double channelOneCutoff;
    };
    // Spread counts octaves from the 1000 Hz cutoff: 1 gives 2000 Hz and -2 gives 250 Hz. At -10
    // the result would be 0.98 Hz and is held at 20 Hz; at 8 it would be 256 kHz and is held at
    // 21609 Hz.
    const Row rows[] = { { 1.0f, 2000.0 }, { -2.0f, 250.0 }, { -10.0f, 20.0 }, { 8.0f, 0.49 * 44100.0 } };
    const auto& lowPass = modeDesigns[5];

    for (const auto& row : rows)
    {
        PreparedLadder p (Ladder::LPF24, 1000.0f);
        p.ladder.spread = row.spread;
        p.ladder.updateCutoffFreq();

        const auto f = row.channelOneCutoff;
        const auto gains = measureSine (p.processor(), f, smallSignal());
        // Resonance and drive are not set in this loop, so the model uses 0 and 1.2, the values
        // the ladder starts with.
        EXPECT_TRUE (gainMatches (gains[0], ladderResponse (lowPass, 1000.0, 44100.0, 0.0, 1.2, f))) << "spread " << row.spread;
        EXPECT_TRUE (gainMatches (gains[1], ladderResponse (lowPass, row.channelOneCutoff, 44100.0, 0.0, 1.2, f))) << "spread " << row.spread;
    }

    // Without spread both channels share the cutoff: equal input, equal output.
    PreparedLadder p (Ladder::BPF24, 800.0f);
    p.ladder.setResonance (0.8f);
    auto buffer = makeNoise (1, 1024, 0.7f);
    // The third argument keeps the existing samples while the buffer grows; the noise in channel 0
    // is needed for the copy that follows.
    buffer.setSize (2, 1024, true);
    buffer.copyFrom (1, 0, buffer, 0, 0, 1024);
    processBuffer (p.ladder, buffer);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << "sample " << i;
}

TEST (QoLadderFilter, OnlyANewValidModeClearsTheState)
{
    const auto first = makeNoise (2, 256, 0.5f, 3);
    const auto second = makeNoise (2, 256, 0.5f, 4);

    // Returns the output of the second block only. The first block serves to fill the state, and
    // freshForSecond skips it, so two runs differ exactly when that state survives the action
    // between the blocks.
    const auto run = [&] (const std::function<void (Ladder&)>& betweenBlocks, bool freshForSecond)
    {
        PreparedLadder p (Ladder::LPF24, 1500.0f);
        p.ladder.setResonance (0.7f);
        auto a = first;
        if (! freshForSecond)
            processBuffer (p.ladder, a);
        betweenBlocks (p.ladder);
        auto b = second;
        processBuffer (p.ladder, b);
        return b;
    };
    const auto untouched = run ([] (Ladder&) {}, false);

    EXPECT_TRUE (buffersEqual (run ([] (Ladder& l) { l.setMode (Ladder::LPF24); }, false), untouched))
        << "the same mode again keeps the state";

    for (const auto invalid : { 5, 9, -1, 1000 })
    {
        EXPECT_TRUE (buffersEqual (run ([invalid] (Ladder& l) { l.setMode (invalid); }, false), untouched)) << "mode " << invalid;
    }

    PreparedLadder probe (Ladder::LPF24, 1500.0f);
    probe.ladder.setMode (5);
    EXPECT_EQ (probe.ladder.getMode(), Ladder::LPF24);

    // Both runs end up in HPF24 and differ only in whether the first block was played, so equal
    // output means the mode change erased its traces.
    const auto switched = run ([] (Ladder& l) { l.setMode (Ladder::HPF24); }, false);
    const auto fresh = run ([] (Ladder& l) { l.setMode (Ladder::HPF24); }, true);
    EXPECT_TRUE (buffersEqual (switched, fresh)) << "a new mode starts from a cleared state";
}

TEST (QoLadderFilter, DisabledOrBypassedPassesTheInputUnchanged)
{
    for (const auto disabled : { true, false })
    {
        PreparedLadder p (Ladder::HPF12, 3000.0f);
        // One switch is used at a time: the first pass disables the ladder in a normal context,
        // the second leaves it enabled in a bypassed one.
        p.ladder.setEnabled (! disabled);
        auto buffer = makeNoise (2, 300, 1.0f);
        const auto original = buffer;
        juce::dsp::AudioBlock<float> block (buffer);
        juce::dsp::ProcessContextReplacing<float> context (block);
        context.isBypassed = ! disabled;
        p.ladder.process (context);
        EXPECT_TRUE (buffersEqual (buffer, original)) << (disabled ? "disabled" : "bypassed");
    }
}

TEST (QoLadderFilter, CutoffStaysBelowNyquistAtLowHostRates)
{
    const auto& lowPass = modeDesigns[5];

    for (const auto sampleRate : { 22050.0, 32000.0 })
    {
        PreparedLadder p (Ladder::LPF24, 22000.0f, sampleRate);
        // One octave up would put channel 1 at 44 kHz. Both channels meet the same ceiling, so one
        // expected value serves for both.
        p.ladder.spread = 1.0f;
        p.ladder.updateCutoffFreq();
        const auto capped = 0.49 * sampleRate;
        EXPECT_FLOAT_EQ (p.ladder.getCutoffCeiling(), (float) capped);

        for (const auto& gain : measureSine (p.processor(), capped / 4.0, smallSignal (sampleRate)))
            EXPECT_TRUE (gainMatches (gain, ladderResponse (lowPass, capped, sampleRate, 0.0, 1.2, capped / 4.0))) << sampleRate;

        p.ladder.setResonance (1.0f);
        p.ladder.setDrive (5.0f);
        // Full resonance, drive 5 and noise of amplitude 10 push the loop far outside the
        // small-signal range; a loop that ran away would pass the limit of 100.
        auto loud = makeNoise (2, 8192, 10.0f);
        processBuffer (p.ladder, loud);
        EXPECT_LT (peakOrInfinity (loud), 100.0f) << sampleRate;
    }
}

TEST (QoLadderFilter, ControlsProcessAndResetAllocateNothing)
{
    PreparedLadder p (Ladder::LPF24, 1000.0f);
    auto buffer = makeNoise (2, 64, 0.5f);

    qotest::AllocationCounter counter;
    p.ladder.cutoff = 300.0f;
    p.ladder.spread = -0.5f;
    p.ladder.updateCutoffFreq();
    p.ladder.setResonance (0.4f);
    p.ladder.setDrive (2.0f);
    // Switching to a new mode clears the state, so this also covers that path.
    p.ladder.setMode (Ladder::BPF24);
    processBuffer (p.ladder, buffer);
    p.ladder.reset();
    EXPECT_EQ (counter.getCount(), 0u);
}
