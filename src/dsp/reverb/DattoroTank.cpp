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

    qoBlock::forEachPiece (context.getOutputBlock(), (size_t) lfoBuffer.getNumSamples(), [this, g] (juce::dsp::AudioBlock<float> block) {
        const auto n = block.getNumSamples();
        fillLfo (n);
        const auto* lfoL = lfoBuffer.getReadPointer (0);
        const auto* lfoR = lfoBuffer.getReadPointer (1);
        auto* outL = block.getChannelPointer (0);
        auto* outR = block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;

        // Every piece of state the loop changes is held in locals for the piece.
        auto left = modApf1.begin(), right = modApf2.begin();
        auto ringA = delayA.cursor(), ringB = delayB.cursor(), ringC = delayC.cursor(), ringD = delayD.cursor();
        auto ring1 = apf1.cursor(), ring2 = apf2.cursor();
        const auto g1 = apf1.gain, g2 = apf2.gain;
        auto fbL = feedbackL, fbR = feedbackR;
        const auto movedTap = [] (const QoRingCursor& ring, int tap, float lfo, float depth) noexcept {
            return ring.readFractional ((float) tap - lfo * depth);
        };

        for (size_t i = 0; i < n; ++i)
        {
            const auto inL = outL[i];
            const auto inR = outR != nullptr ? outR[i] : inL;
            const auto leftIn = modApf1.step (left, inL + fbR);
            const auto rightIn = modApf2.step (right, inR + fbL);

            const auto a0 = ringA.read (tapsA[0]), a1 = ringA.read (tapsA[1]);
            const auto a2 = ringA.read (tapsA[2]), a3 = ringA.read (tapsA[3]);
            ringA.write (leftIn);
            const auto c0 = ringC.read (tapsC[0]), c1 = ringC.read (tapsC[1]);
            const auto c2 = ringC.read (tapsC[2]), c3 = ringC.read (tapsC[3]);
            ringC.write (rightIn);
            const auto yL = damping.processSample (0, a0);
            const auto yR = damping.processSample (1, c0);

            const auto toB = APF_For_Reverb::step (ring1, g1, g * yL);
            const auto b0 = movedTap (ringB, tapsB[0], lfoL[i], depthB);
            const auto b1 = movedTap (ringB, tapsB[1], lfoL[i], depthB);
            const auto b2 = movedTap (ringB, tapsB[2], lfoL[i], depthB);
            ringB.write (toB);
            const auto toD = APF_For_Reverb::step (ring2, g2, g * yR);
            const auto d0 = movedTap (ringD, tapsD[0], lfoR[i], depthD);
            const auto d1 = movedTap (ringD, tapsD[1], lfoR[i], depthD);
            const auto d2 = movedTap (ringD, tapsD[2], lfoR[i], depthD);
            ringD.write (toD);
            fbL = g * b0;
            fbR = g * d0;

            outL[i] = outputGain * (c1 + c2 + d2 - a3 - b1);
            if (outR != nullptr)
                outR[i] = outputGain * (a1 + a2 + b2 - c3 - d1);
        }

        feedbackL = fbL;
        feedbackR = fbR;
        modApf1.keep (left);
        modApf2.keep (right);
        delayA.keep (ringA);
        delayB.keep (ringB);
        delayC.keep (ringC);
        delayD.keep (ringD);
        apf1.keep (ring1);
        apf2.keep (ring2);
    });
}
