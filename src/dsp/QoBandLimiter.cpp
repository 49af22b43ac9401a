/*
 * Band-limits audio in place with two first-order filters in series. prepare() has to run before
 * process(), as it stores the rate that the cutoff guard uses and gives the filters their state.
 */
#include "dsp/QoBandLimiter.h"

#include "dsp/QoTptCutoff.h"

#include <algorithm>

QoBandLimiter::QoBandLimiter (float lowCutHz, float highCutHz) noexcept : initialLowCut (lowCutHz), initialHighCut (highCutHz)
{
    lowCut.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    highCut.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

void QoBandLimiter::prepare (double sampleRate)
{
    rate = sampleRate;
    const juce::dsp::ProcessSpec spec { sampleRate, 1, 2 };
    lowCut.prepare (spec);
    highCut.prepare (spec);
    // Comes after rate is stored, since the guard reads it. Preparing again returns to the
    // constructor's cutoffs and drops a value given to setLowCut().
    setCutoffs (initialLowCut, initialHighCut);
}

void QoBandLimiter::reset() noexcept
{
    lowCut.reset();
    highCut.reset();
}

void QoBandLimiter::setCutoffs (float lowCutHz, float highCutHz) noexcept
{
    setLowCut (lowCutHz);
    setGuardedCutoff (highCut, highCutHz, rate);
}

void QoBandLimiter::setLowCut (float hz) noexcept
{
    setGuardedCutoff (lowCut, hz, rate);
}

void QoBandLimiter::process (juce::dsp::AudioBlock<float> block) noexcept
{
    auto channels = block.getSubsetChannelBlock (0, std::min<size_t> (block.getNumChannels(), 2));
    const juce::dsp::ProcessContextReplacing<float> context (channels);
    lowCut.processThen (highCut, context);
}
