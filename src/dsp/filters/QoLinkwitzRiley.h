#pragma once

#include "dsp/QoSampleRoad.h"

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** A Linkwitz-Riley crossover filter that computes exactly what juce::dsp::LinkwitzRileyFilter
    computes (the same coefficients, state updates and outputs per type, sample for sample),
    with its per-sample work inline: the framework's processSample is an out-of-line call,
    which the bass-mono unit and the crossover filter paid once per sample and filter.

    The interface is the framework filter's, so it replaces it where it is declared. prepare()
    sizes the states (allocates); the rest never allocates. */
template <typename SampleType>
class QoLinkwitzRiley
{
public:
    using Type = juce::dsp::LinkwitzRileyFilterType;

    QoLinkwitzRiley() { update(); }

    /** [audio thread] */
    void setType (Type newType) noexcept { filterType = newType; }

    /** The cutoff in Hz, below half the rate. [audio thread] */
    void setCutoffFrequency (SampleType hz) noexcept
    {
        jassert (juce::isPositiveAndBelow (hz, static_cast<SampleType> (sampleRate * 0.5)));
        cutoffFrequency = hz;
        update();
    }

    Type getType() const noexcept { return filterType; }
    SampleType getCutoffFrequency() const noexcept { return cutoffFrequency; }

    /** Takes the rate, sizes the states per channel and clears them. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        jassert (spec.sampleRate > 0 && spec.numChannels > 0);
        sampleRate = spec.sampleRate;
        update();
        states.resize (spec.numChannels);
        reset();
    }

    /** [audio thread] */
    void reset() noexcept { std::fill (states.begin(), states.end(), State {}); }

    /** [audio thread] */
    SampleType processSample (int channel, SampleType x) noexcept
    {
        auto& s = states[(size_t) channel];
        return filterType == Type::allpass ? allPass (s, x)
                                           : secondStage (s, filterType == Type::lowpass, x);
    }

    /** Both outputs of the low-pass road: the low band and the rest. [audio thread] */
    void processSample (int channel, SampleType x, SampleType& outputLow, SampleType& outputHigh) noexcept
    {
        auto& s = states[(size_t) channel];
        SampleType yH, yB, yL;
        firstStage (s, x, yH, yB, yL);
        outputLow = secondStageOf (s, yL);
        outputHigh = yL - R2 * yB + yH - outputLow;
    }

    /** Filters every channel of the context, then snaps tiny states to zero, as the framework
        filter does. The type is chosen once per block, the states stay in registers and two
        channels run side by side. [audio thread] */
    template <typename ProcessContext>
    void process (const ProcessContext& context) noexcept
    {
        const auto& inBlock = context.getInputBlock();
        auto& outBlock = context.getOutputBlock();
        jassert (inBlock.getNumChannels() <= states.size());

        if (context.isBypassed)
        {
            outBlock.copyFrom (inBlock);
            return;
        }

        if (filterType == Type::allpass)
            qoSampleRoad::runWithStates (inBlock, outBlock, states.data(), [this] (State& s, SampleType x) noexcept { return allPass (s, x); });
        else if (filterType == Type::lowpass)
            qoSampleRoad::runWithStates (inBlock, outBlock, states.data(), [this] (State& s, SampleType x) noexcept { return secondStage (s, true, x); });
        else
            qoSampleRoad::runWithStates (inBlock, outBlock, states.data(), [this] (State& s, SampleType x) noexcept { return secondStage (s, false, x); });

       #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
        snapToZero();
       #endif
    }

    /** [audio thread] */
    void snapToZero() noexcept
    {
        for (auto& s : states)
            for (auto* v : { &s.s1, &s.s2, &s.s3, &s.s4 })
                juce::dsp::util::snapToZero (*v);
    }

private:
    struct State
    {
        SampleType s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    };

    void firstStage (State& s, SampleType x, SampleType& yH, SampleType& yB, SampleType& yL) const noexcept
    {
        yH = (x - (R2 + g) * s.s1 - s.s2) * h;
        yB = g * yH + s.s1;
        s.s1 = g * yH + yB;
        yL = g * yB + s.s2;
        s.s2 = g * yB + yL;
    }

    /** The second stage's low-pass of x, its high-pass left in yH2. */
    SampleType secondStageOf (State& s, SampleType x) const noexcept
    {
        SampleType yH2;
        return secondStageOf (s, x, yH2);
    }

    SampleType secondStageOf (State& s, SampleType x, SampleType& yH2) const noexcept
    {
        yH2 = (x - (R2 + g) * s.s3 - s.s4) * h;
        const auto yB2 = g * yH2 + s.s3;
        s.s3 = g * yH2 + yB2;
        const auto yL2 = g * yB2 + s.s4;
        s.s4 = g * yB2 + yL2;
        return yL2;
    }

    SampleType allPass (State& s, SampleType x) const noexcept
    {
        SampleType yH, yB, yL;
        firstStage (s, x, yH, yB, yL);
        return yL - R2 * yB + yH;
    }

    /** Both stages low-pass (or both high-pass). */
    SampleType secondStage (State& s, bool lowPass, SampleType x) const noexcept
    {
        SampleType yH, yB, yL, yH2;
        firstStage (s, x, yH, yB, yL);
        const auto yL2 = secondStageOf (s, lowPass ? yL : yH, yH2);
        return lowPass ? yL2 : yH2;
    }

    void update() noexcept
    {
        g = (SampleType) std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate);
        R2 = (SampleType) std::sqrt (2.0);
        h = (SampleType) (1.0 / (1.0 + R2 * g + g * g));
    }

    SampleType g = 0, R2 = 0, h = 0;
    std::vector<State> states = std::vector<State> (2);
    double sampleRate = 44100.0;
    SampleType cutoffFrequency = 2000;
    Type filterType = Type::lowpass;
};
