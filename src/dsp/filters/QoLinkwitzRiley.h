#pragma once

#include "dsp/QoSampleRoad.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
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
        return filterType == Type::allpass ? allPass (coefs, s, x)
                                           : secondStage (coefs, s, filterType == Type::lowpass, x);
    }

    /** Both outputs of the low-pass road: the low band and the rest. [audio thread] */
    void processSample (int channel, SampleType x, SampleType& outputLow, SampleType& outputHigh) noexcept
    {
        auto& s = states[(size_t) channel];
        SampleType yH, yB, yL, yH2;
        firstStage (coefs, s, x, yH, yB, yL);
        outputLow = secondStageOf (coefs, s, yL, yH2);
        outputHigh = yL - coefs.R2 * yB + yH - outputLow;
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

        // A copy of the coefficients, which the loop holds in registers (the blocks' samples
        // could alias the members).
        const auto k = coefs;
        if (filterType == Type::allpass)
            qoSampleRoad::runWithStates (inBlock, outBlock, states.data(), [k] (State& s, SampleType x) noexcept { return allPass (k, s, x); });
        else if (filterType == Type::lowpass)
            qoSampleRoad::runWithStates (inBlock, outBlock, states.data(), [k] (State& s, SampleType x) noexcept { return secondStage (k, s, true, x); });
        else
            qoSampleRoad::runWithStates (inBlock, outBlock, states.data(), [k] (State& s, SampleType x) noexcept { return secondStage (k, s, false, x); });

       #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
        snapToZero();
       #endif
    }

    /** Filters the input (one or two channels) into `output` through this filter and into
        `otherOutput` through `other` in one pass, so that the two filters' recursions overlap
        where two passes would each wait on their own. Each output is what process() would give,
        and both filters' tiny states are snapped after. [audio thread] */
    void processPair (const juce::dsp::AudioBlock<const SampleType>& input, juce::dsp::AudioBlock<SampleType>& output,
                      QoLinkwitzRiley& other, juce::dsp::AudioBlock<SampleType>& otherOutput) noexcept
    {
        jassert (output.getNumChannels() == input.getNumChannels() && otherOutput.getNumChannels() == input.getNumChannels());
        if (input.getNumChannels() == 1)
            processPairChannels<1> (input, output, other, otherOutput);
        else if (input.getNumChannels() == 2)
            processPairChannels<2> (input, output, other, otherOutput);

       #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
        snapToZero();
        other.snapToZero();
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

    struct Coefficients
    {
        SampleType g = 0, R2 = 0, h = 0;
    };

    static void firstStage (const Coefficients& k, State& s, SampleType x, SampleType& yH, SampleType& yB, SampleType& yL) noexcept
    {
        yH = (x - (k.R2 + k.g) * s.s1 - s.s2) * k.h;
        yB = k.g * yH + s.s1;
        s.s1 = k.g * yH + yB;
        yL = k.g * yB + s.s2;
        s.s2 = k.g * yB + yL;
    }

    /** The second stage's low-pass of x, its high-pass left in yH2. */
    static SampleType secondStageOf (const Coefficients& k, State& s, SampleType x, SampleType& yH2) noexcept
    {
        yH2 = (x - (k.R2 + k.g) * s.s3 - s.s4) * k.h;
        const auto yB2 = k.g * yH2 + s.s3;
        s.s3 = k.g * yH2 + yB2;
        const auto yL2 = k.g * yB2 + s.s4;
        s.s4 = k.g * yB2 + yL2;
        return yL2;
    }

    static SampleType allPass (const Coefficients& k, State& s, SampleType x) noexcept
    {
        SampleType yH, yB, yL;
        firstStage (k, s, x, yH, yB, yL);
        return yL - k.R2 * yB + yH;
    }

    /** Both stages low-pass (or both high-pass). */
    static SampleType secondStage (const Coefficients& k, State& s, bool lowPass, SampleType x) noexcept
    {
        SampleType yH, yB, yL, yH2;
        firstStage (k, s, x, yH, yB, yL);
        const auto yL2 = secondStageOf (k, s, lowPass ? yL : yH, yH2);
        return lowPass ? yL2 : yH2;
    }

    /** One sample of a filter of the given type. */
    static SampleType step (const Coefficients& k, Type type, State& s, SampleType x) noexcept
    {
        return type == Type::allpass ? allPass (k, s, x) : secondStage (k, s, type == Type::lowpass, x);
    }

    /** processPair's loop for a fixed channel count, so that all the states sit in registers. */
    template <size_t numChannels>
    void processPairChannels (const juce::dsp::AudioBlock<const SampleType>& input, juce::dsp::AudioBlock<SampleType>& output,
                              QoLinkwitzRiley& other, juce::dsp::AudioBlock<SampleType>& otherOutput) noexcept
    {
        jassert (states.size() >= numChannels && other.states.size() >= numChannels);
        const auto k = coefs, otherK = other.coefs;
        const auto type = filterType, otherType = other.filterType;
        std::array<State, numChannels> s, otherS;
        std::array<const SampleType*, numChannels> in;
        std::array<SampleType*, numChannels> out, otherOut;
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            s[ch] = states[ch];
            otherS[ch] = other.states[ch];
            in[ch] = input.getChannelPointer (ch);
            out[ch] = output.getChannelPointer (ch);
            otherOut[ch] = otherOutput.getChannelPointer (ch);
        }

        for (size_t i = 0; i < input.getNumSamples(); ++i)
            for (size_t ch = 0; ch < numChannels; ++ch)
            {
                const auto x = in[ch][i];
                out[ch][i] = step (k, type, s[ch], x);
                otherOut[ch][i] = step (otherK, otherType, otherS[ch], x);
            }

        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            states[ch] = s[ch];
            other.states[ch] = otherS[ch];
        }
    }

    void update() noexcept
    {
        coefs.g = (SampleType) std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate);
        coefs.R2 = (SampleType) std::sqrt (2.0);
        coefs.h = (SampleType) (1.0 / (1.0 + coefs.R2 * coefs.g + coefs.g * coefs.g));
    }

    Coefficients coefs;
    std::vector<State> states = std::vector<State> (2);
    double sampleRate = 44100.0;
    SampleType cutoffFrequency = 2000;
    Type filterType = Type::lowpass;
};
