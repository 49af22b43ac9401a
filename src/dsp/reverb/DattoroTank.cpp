#include "dsp/reverb/DattoroTank.h"

#include "dsp/QoBlockPieces.h"
#include "dsp/QoTptCutoff.h"

#include <cmath>

namespace
{
// {length, tap, tap, tap} of delayA, delayC, delayB and delayD.
constexpr std::array<int, 4> tapsA { 4451, 353, 3623, 1987 };
constexpr std::array<int, 4> tapsC { 4217, 263, 2971, 2111 };
constexpr std::array<int, 4> tapsB { 3719, 1063, 2671, 0 };
constexpr std::array<int, 4> tapsD { 3163, 127, 1997, 0 };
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

    delayA.setTaps (tapsA);
    delayC.setTaps (tapsC);
    delayB.setTaps (tapsB, depthB);
    delayD.setTaps (tapsD, depthD);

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

        std::array<float, 4> a {}, b {}, c {}, d {};
        for (size_t i = 0; i < n; ++i)
        {
            const auto inL = outL[i];
            const auto inR = outR != nullptr ? outR[i] : inL;
            const auto leftIn = modApf1.processSample (inL + feedbackR);
            const auto rightIn = modApf2.processSample (inR + feedbackL);

            delayA.processSample (leftIn, a);
            delayC.processSample (rightIn, c);
            const auto yL = damping.processSample (0, a[0]);
            const auto yR = damping.processSample (1, c[0]);

            delayB.processSample (apf1.processSample (g * yL), b, lfoL[i]);
            delayD.processSample (apf2.processSample (g * yR), d, lfoR[i]);
            feedbackL = g * b[0];
            feedbackR = g * d[0];

            outL[i] = outputGain * (c[1] + c[2] + d[2] - a[3] - b[1]);
            if (outR != nullptr)
                outR[i] = outputGain * (a[1] + a[2] + b[2] - c[3] - d[1]);
        }
    });
}
