#pragma once

#include "dsp/QoSampleRoad.h"

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** A first-order TPT filter that computes exactly what juce::dsp::FirstOrderTPTFilter computes
    (the same coefficient, state update and output per type, sample for sample), with its
    per-sample work inline: the framework's processSample is an out-of-line call with a switch,
    which the delays, reverbs and modulation cores paid once per sample and filter.

    The interface is the framework filter's, so it replaces it where it is declared. prepare()
    sizes the state (allocates); the rest never allocates. */
template <typename SampleType>
class QoTptOnePole
{
public:
    using Type = juce::dsp::FirstOrderTPTFilterType;

    QoTptOnePole() { update(); }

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

    /** Takes the rate, sizes one state per channel and clears it. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        jassert (spec.sampleRate > 0 && spec.numChannels > 0);
        sampleRate = spec.sampleRate;
        s1.resize (spec.numChannels);
        update();
        reset();
    }

    /** [audio thread] */
    void reset (SampleType value = SampleType (0)) noexcept { std::fill (s1.begin(), s1.end(), value); }

    /** [audio thread] */
    SampleType processSample (int channel, SampleType x) noexcept
    {
        auto& s = s1[(size_t) channel];
        const auto v = G * (x - s);
        const auto y = v + s;
        s = y + v;

        switch (filterType)
        {
            case Type::highpass: return x - y;
            case Type::allpass:  return 2 * y - x;
            case Type::lowpass:
            default:             return y;
        }
    }

    /** Filters every channel of the context, then snaps tiny states to zero, as the framework
        filter does. The type is chosen once per block and the states stay in registers, two
        channels side by side so that their recursions overlap. [audio thread] */
    template <typename ProcessContext>
    void process (const ProcessContext& context) noexcept
    {
        jassert (context.getInputBlock().getNumChannels() <= s1.size());
        if (context.isBypassed)
            context.getOutputBlock().copyFrom (context.getInputBlock());
        else
            withTypeOutput ([&] (auto output) noexcept
            {
                qoSampleRoad::runWithStates (context.getInputBlock(), context.getOutputBlock(), s1.data(), stepWith (output));
            });

       #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
        if (! context.isBypassed)
            snapToZero();
       #endif
    }

    /** Filters every channel of the block in place, channel c with state firstChannel + c, each
        sample exactly as processSample would, with the type chosen once, the states in
        registers and two channels side by side; tiny states are not snapped. [audio thread] */
    void processRun (juce::dsp::AudioBlock<SampleType> block, int firstChannel = 0) noexcept
    {
        withTypeOutput ([&] (auto output) noexcept
        {
            qoSampleRoad::runWithStates (block, block, s1.data() + firstChannel, stepWith (output));
        });
    }

    /** This filter and then `next` over the context, in place: the results of process() and
        then next.process(), tiny states snapped as they snap them. Both filters' recursions
        run side by side, sample by sample (four chains with two channels), so that they
        overlap: the cost of a band limit's two filters is close to that of one. [audio thread] */
    void processThen (QoTptOnePole& next, const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
    {
        if (context.isBypassed)
            return;

        runThen (next, context.getOutputBlock(), 0);

       #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
        snapToZero();
        next.snapToZero();
       #endif
    }

    /** This filter and then `next` over the block in place, channel c with the states
        firstChannel + c: the results of processRun() and then next.processRun(), with both
        recursions side by side; tiny states are not snapped. [audio thread] */
    void processRunThen (QoTptOnePole& next, juce::dsp::AudioBlock<SampleType> block, int firstChannel = 0) noexcept
    {
        runThen (next, block, firstChannel);
    }

    /** [audio thread] */
    void snapToZero() noexcept
    {
        for (auto& s : s1)
            juce::dsp::util::snapToZero (s);
    }

private:
    /** Calls run with this type's output (x, y), y the low-pass of x. */
    template <typename Run>
    void withTypeOutput (Run&& run) noexcept
    {
        if (filterType == Type::highpass)
            run ([] (SampleType x, SampleType y) noexcept { return x - y; });
        else if (filterType == Type::allpass)
            run ([] (SampleType x, SampleType y) noexcept { return 2 * y - x; });
        else
            run ([] (SampleType, SampleType y) noexcept { return y; });
    }

    /** One sample's step on a state held outside the filter. */
    template <typename Output>
    auto stepWith (Output output) const noexcept
    {
        return [g = G, output] (SampleType& s, SampleType x) noexcept
        {
            const auto v = g * (x - s);
            const auto y = v + s;
            s = y + v;
            return output (x, y);
        };
    }

    /** The states of one channel in both filters of a series. */
    struct SeriesStates
    {
        SampleType first, next;
    };

    /** The series road: each sample through this filter's step and then next's, channel pairs
        side by side. */
    void runThen (QoTptOnePole& next, juce::dsp::AudioBlock<SampleType> block, int firstChannel) noexcept
    {
        jassert ((size_t) firstChannel + block.getNumChannels() <= std::min (s1.size(), next.s1.size()));
        withTypeOutput ([&] (auto output) noexcept
        {
            next.withTypeOutput ([&] (auto nextOutput) noexcept
            {
                const auto step = [first = stepWith (output), second = next.stepWith (nextOutput)] (SeriesStates& s, SampleType x) noexcept
                {
                    return second (s.next, first (s.first, x));
                };

                for (size_t ch = 0; ch < block.getNumChannels(); ch += 2)
                {
                    const auto count = std::min<size_t> (2, block.getNumChannels() - ch);
                    const auto state = (size_t) firstChannel + ch;
                    SeriesStates states[2];
                    for (size_t k = 0; k < count; ++k)
                        states[k] = { s1[state + k], next.s1[state + k] };

                    auto part = block.getSubsetChannelBlock (ch, count);
                    qoSampleRoad::runWithStates (part, part, states, step);

                    for (size_t k = 0; k < count; ++k)
                    {
                        s1[state + k] = states[k].first;
                        next.s1[state + k] = states[k].next;
                    }
                }
            });
        });
    }

    void update() noexcept
    {
        const auto g = SampleType (std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate));
        G = g / (1 + g);
    }

    SampleType G = 0;
    std::vector<SampleType> s1 = std::vector<SampleType> (2);
    double sampleRate = 44100.0;
    Type filterType = Type::lowpass;
    SampleType cutoffFrequency = 1000;
};
