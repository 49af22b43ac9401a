#include "dsp/reverb/DattoroTank.h"

#include "dsp/QoBlockPieces.h"
#include "dsp/QoTptCutoff.h"

#include <cmath>

namespace
{
// {length, taps...} of delayA, delayC, delayB and delayD; the first tap is the full length.
constexpr std::array<int, 4> tapsA { 4451, 353, 3623, 1987 };
constexpr std::array<int, 4> tapsC { 4217, 263, 2971, 2111 };
constexpr std::array<int, 3> tapsB { 3719, 1063, 2671 };
constexpr std::array<int, 3> tapsD { 3163, 127, 1997 };
constexpr float depthB = 111.57f, depthD = 94.89f; // 3 % of the lengths

constexpr float lfo1StartHz = 1.08f, lfo2StartHz = 0.73f, lfo2Ratio = 0.7f;
constexpr float preparedDampingHz = 6500.0f, openDampingHz = 14000.0f, closedDampingHz = 2000.0f;
constexpr float lfoIncrementRampSeconds = 0.005f;
constexpr double decayRampSeconds = 0.0007, dampingRampSeconds = 0.0004;
constexpr double rateRampSeconds = 0.0005, depthRampSeconds = 0.005;

/** Calls op (out, slots, count) over the ring's slots that hold, for each of n samples from the
    cursor's position on, the sample `delay` before it: one span, or two where the ring wraps. */
template <typename Op>
void fixedTap (float* out, const QoRingCursor& start, int delay, int n, Op&& op) noexcept
{
    const auto first = start.slotBack (start.pos, delay);
    const auto span = std::min (n, start.length - first);
    op (out, start.data + first, span);
    if (span < n)
        op (out + span, start.data, n - span);
}

/** Runs a swept delay over the piece sample by sample, as its full-length tap may reach the
    sample written just before: reads the three taps, moved by lfo × depth, then writes the
    sample. Each written sample's place in io takes g × the full-length tap, the feedback it
    sends; shorter1 and shorter2 take the other two taps. */
void runSweptDelay (QoReverbRing& delay, const std::array<int, 3>& taps, const float* lfo, float depth, float g,
                    float* io, float* shorter1, float* shorter2, size_t n) noexcept
{
    auto ring = delay.cursor();
    for (size_t i = 0; i < n; ++i)
    {
        const auto moved = lfo[i] * depth;
        const auto full = ring.readFractional ((float) taps[0] - moved);
        shorter1[i] = ring.readFractional ((float) taps[1] - moved);
        shorter2[i] = ring.readFractional ((float) taps[2] - moved);
        ring.write (io[i]);
        io[i] = g * full;
    }
    delay.keep (ring);
}

/** A half's input over the piece into u: x plus the other half's feedback of the sample before
    (`before` for the first), through the swept all-pass, stored into the half's first delay. */
void runInput (ModulatedAPF_For_Reverb& apf, QoReverbRing& delay, const float* x, const float* feedback, float before,
               float* u, int n) noexcept
{
    u[0] = x[0] + before;
    juce::FloatVectorOperations::add (u + 1, x + 1, feedback, n - 1);
    apf.process (u, n);
    delay.write (u, n);
}
} // namespace

DattoroTank::DattoroTank()
{
    lfoTable.initialise ([] (float x) { return (std::abs (std::cos (juce::MathConstants<float>::pi * x)) - 1.0f) + 1.0f; },
                         0.0f, 1.0f, 128);
    damping.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    modApf1.gain = modApf2.gain = 0.7f;
    apf1.gain = apf2.gain = 0.51f;
}

void DattoroTank::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    const auto rate = spec.sampleRate;
    lfoBuffer.setSize (2, (int) spec.maximumBlockSize);
    lfoBuffer.clear();
    pieceBuffer.setSize (numPieceChannels, (int) std::min ((size_t) spec.maximumBlockSize, maxPieceLength));

    lfo1.prepare (rate, lfoIncrementRampSeconds);
    lfo2.prepare (rate, lfoIncrementRampSeconds);
    lfo1.increment.setCurrentAndTargetValue (lfo1StartHz * lfo1.inverseSampleRate);
    lfo2.increment.setCurrentAndTargetValue (lfo2StartHz * lfo2.inverseSampleRate);

    const juce::dsp::ProcessSpec mono { rate, spec.maximumBlockSize, 1 };
    modApf1.setLength (683, rate);
    apf1.setLength (1801, rate);
    modApf2.setLength (929, rate);
    apf2.setLength (2657, rate);
    for (auto* apf : { &apf1, &apf2 })
        apf->prepare (mono);
    for (auto* apf : { &modApf1, &modApf2 })
        apf->prepare (mono);

    delayA.setLength (tapsA[0]);
    delayB.setLength (tapsB[0]);
    delayC.setLength (tapsC[0]);
    delayD.setLength (tapsD[0]);

    damping.prepare ({ rate, spec.maximumBlockSize, 2 });
    setGuardedCutoff (damping, std::min (0.5f * (float) rate, preparedDampingHz), rate);

    for (auto [smoother, seconds] : { std::pair { &decaySmoother, decayRampSeconds }, { &dampingSmoother, dampingRampSeconds },
                                      { &rateSmoother, rateRampSeconds }, { &depthSmoother, depthRampSeconds } })
    {
        smoother->reset ((int) (seconds * rate));
        smoother->setCurrentAndTargetValue (smoother->getTargetValue());
    }
    reset();
}

void DattoroTank::reset()
{
    feedbackL = feedbackR = 0.0f;
    for (auto* apf : { &apf1, &apf2 })
        apf->reset();
    for (auto* apf : { &modApf1, &modApf2 })
        apf->reset();
    delayA.reset();
    delayB.reset();
    delayC.reset();
    delayD.reset();
    damping.reset();
}

void DattoroTank::fillLfo (size_t n) noexcept
{
    juce::dsp::AudioBlock<float> lfo (lfoBuffer);
    auto left = lfo.getSingleChannelBlock (0);
    auto right = lfo.getSingleChannelBlock (1);
    lfo1.process (left, (int) n);
    lfo2.process (right, (int) n);

    auto* l = lfoBuffer.getWritePointer (0);
    auto* r = lfoBuffer.getWritePointer (1);
    for (size_t i = 0; i < n; ++i)
    {
        const auto depth = depthSmoother.getNextValue();
        l[i] = lfoTable.processSample (l[i]) * depth;
        r[i] = lfoTable.processSample (r[i]) * depth;
    }
}

void DattoroTank::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    if (dampingSmoother.isSmoothing())
    {
        const auto open = std::min (0.5f * (float) spec.sampleRate, openDampingHz);
        setGuardedCutoff (damping, closedDampingHz + (open - closedDampingHz) * dampingSmoother.getNextValue(), spec.sampleRate);
    }
    const auto rate = rateSmoother.getNextValue();
    lfo1.increment.setTargetValue (std::abs (rate) * lfo1.inverseSampleRate);
    lfo2.increment.setTargetValue (std::abs (lfo2Ratio * rate) * lfo2.inverseSampleRate);
    const auto g = decaySmoother.getNextValue();

    const auto pieceLength = std::min ((size_t) lfoBuffer.getNumSamples(), maxPieceLength);
    qoBlock::forEachPiece (context.getOutputBlock(), pieceLength, [this, g] (juce::dsp::AudioBlock<float> block) {
        runPiece (block, g);
    });
}

void DattoroTank::runPiece (juce::dsp::AudioBlock<float> block, float g) noexcept
{
    const auto n = block.getNumSamples();
    fillLfo (n);
    auto* left = block.getChannelPointer (0);
    auto* right = block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;
    const auto startA = delayA.cursor(), startC = delayC.cursor();
    runHalves (left, right, n, g);
    writeOutput (left, right, (int) n, startA, startC);
}

void DattoroTank::runHalves (const float* inL, const float* inR, size_t n, float g) noexcept
{
    // Each stage runs over the whole piece in turn, which gives every sample what the
    // sample-by-sample order gave it: the full-length taps of delayA and delayC and the
    // all-passes reach back further than a piece, so they read only what earlier pieces wrote,
    // and the feedback a half sends at a sample reaches the other half one sample later, after
    // the swept delays have run over the piece. The stages that recur within a piece (the
    // damping, the swept delays, whose full-length taps may reach the sample just written, and
    // the input all-passes) run sample by sample in their own loops.
    auto* toB = pieceBuffer.getWritePointer (intoB);
    auto* toD = pieceBuffer.getWritePointer (intoD);
    const auto num = (int) n;
    const auto copy = [] (float* o, const float* x, int m) noexcept { juce::FloatVectorOperations::copy (o, x, m); };
    fixedTap (toB, delayA.cursor(), tapsA[0], num, copy);
    fixedTap (toD, delayC.cursor(), tapsC[0], num, copy);
    damping.processRun (juce::dsp::AudioBlock<float> (pieceBuffer).getSubsetChannelBlock (0, 2).getSubBlock (0, n));
    for (auto [x, apf] : { std::pair { toB, &apf1 }, { toD, &apf2 } })
    {
        juce::FloatVectorOperations::multiply (x, g, num);
        juce::dsp::AudioBlock<float> one (&x, 1, n);
        apf->process (juce::dsp::ProcessContextReplacing<float> (one));
    }

    // toB and toD become the feedback each half sends to the other.
    runSweptDelay (delayB, tapsB, lfoBuffer.getReadPointer (0), depthB, g, toB, pieceBuffer.getWritePointer (tapB1),
                   pieceBuffer.getWritePointer (tapB2), n);
    runSweptDelay (delayD, tapsD, lfoBuffer.getReadPointer (1), depthD, g, toD, pieceBuffer.getWritePointer (tapD1),
                   pieceBuffer.getWritePointer (tapD2), n);
    auto* u = pieceBuffer.getWritePointer (inputWork);
    runInput (modApf1, delayA, inL, toD, feedbackR, u, num);
    runInput (modApf2, delayC, inR != nullptr ? inR : inL, toB, feedbackL, u, num);
    feedbackL = toB[n - 1];
    feedbackR = toD[n - 1];
}

void DattoroTank::writeOutput (float* left, float* right, int n, const QoRingCursor& startA,
                               const QoRingCursor& startC) const noexcept
{
    using Fvo = juce::FloatVectorOperations;
    // One side: outputGain × (two taps of the own delay + a swept tap − a tap of the other
    // delay − a swept tap), term by term in that order, as each sample's sum was written.
    const auto side = [&] (float* out, const QoRingCursor& own, const std::array<int, 4>& ownTaps, int added,
                           const QoRingCursor& other, int subtractedTap, int subtracted) noexcept {
        fixedTap (out, own, ownTaps[1], n, [] (float* o, const float* x, int m) noexcept { Fvo::copy (o, x, m); });
        fixedTap (out, own, ownTaps[2], n, [] (float* o, const float* x, int m) noexcept { Fvo::add (o, x, m); });
        Fvo::add (out, pieceBuffer.getReadPointer (added), n);
        fixedTap (out, other, subtractedTap, n, [] (float* o, const float* x, int m) noexcept { Fvo::subtract (o, x, m); });
        Fvo::subtract (out, pieceBuffer.getReadPointer (subtracted), n);
        Fvo::multiply (out, outputGain, n);
    };

    side (left, startC, tapsC, tapD2, startA, tapsA[3], tapB1);
    if (right != nullptr)
        side (right, startA, tapsA, tapB2, startC, tapsC[3], tapD1);
}
