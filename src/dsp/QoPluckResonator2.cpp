#include "dsp/QoPluckResonator2.h"

#include "dsp/QoTouchMemory.h"

#include <algorithm>
#include <cmath>

namespace pluckresonator
{
constexpr int preparedNote = 48;
constexpr float ln1000 = 6.9077554f;
constexpr float minLoopCycles = 1.0e-6f;
constexpr double delayGlideHz = 120.0;
constexpr float dcBlockerHz = 50.0f;
constexpr float rampSeconds = 0.001f;
constexpr float darkestDamping = 0.93f;
} // namespace pluckresonator

QoPluckResonator2::QoPluckResonator2()
{
    delaySmoother.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    dcBlocker.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
}

float QoPluckResonator2::feedbackGainFor (float frequencyHz, float decay) noexcept
{
    return std::exp (-pluckresonator::ln1000 / std::max (frequencyHz * decay, pluckresonator::minLoopCycles));
}

void QoPluckResonator2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    preparedChannels = std::min<size_t> (spec.numChannels, targetDelay.size());

    const auto lineLength = std::max (3, (int) std::lround (lineSeconds * spec.sampleRate));
    line.setMaximumDelayInSamples (lineLength);
    line.prepare (spec);
    touchDelayLine (line);
    // Linear reads at d touch d and d + 1: the longest delay leaves the newest sample alone.
    maxDelay = (float) (line.getMaximumDelayInSamples() - 1);

    delaySmoother.prepare (spec);
    delaySmoother.setCutoffFrequency (pluckresonator::delayGlideHz);
    dcBlocker.prepare (spec);
    dcBlocker.setCutoffFrequency (pluckresonator::dcBlockerHz);

    const auto steps = (int) (pluckresonator::rampSeconds * (float) spec.sampleRate);
    feedbackSmoother.reset (steps);
    dampingSmoother.reset (steps);

    // Always, so that a new rate also gets its delay.
    note = pluckresonator::preparedNote;
    fine = 0.0f;
    retune();
    reset();
}

void QoPluckResonator2::reset()
{
    line.reset();
    delaySmoother.reset();
    dcBlocker.reset();
    feedbackMemory = {};
    dampingParam = -1.0f;
    feedbackSmoother.setCurrentAndTargetValue (feedbackSmoother.getTargetValue());
    dampingSmoother.setCurrentAndTargetValue (dampingSmoother.getTargetValue());
}

void QoPluckResonator2::setTuning (int newNote, float newFine) noexcept
{
    if (newNote == note && newFine == fine)
        return;
    note = newNote;
    fine = newFine;
    retune();
}

void QoPluckResonator2::retune() noexcept
{
    freqHz = 440.0f * std::pow (2.0f, ((float) note + fine - 69.0f) / 12.0f);
    delaySamples = (float) spec.sampleRate / freqHz - 1.0f;
    feedbackGain = feedbackGainFor (freqHz, decaySeconds);
    feedbackSmoother.setTargetValue (feedbackGain);
}

void QoPluckResonator2::setDecay (float seconds) noexcept
{
    if (seconds == decaySeconds)
        return;
    decaySeconds = seconds;
    feedbackGain = feedbackGainFor (freqHz, decaySeconds);
    feedbackSmoother.setTargetValue (feedbackGain);
}

void QoPluckResonator2::setDamping (float amount) noexcept
{
    if (amount == dampingParam)
        return;
    dampingParam = amount;
    dampingCoef = pluckresonator::darkestDamping * std::pow (std::max (1.0f - amount, 0.0f), 1.5f);
    dampingSmoother.setTargetValue (dampingCoef);
}

void QoPluckResonator2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto channels = std::min (block.getNumChannels(), preparedChannels);
    const auto n = block.getNumSamples();
    const auto g = feedbackSmoother.getNextValue();
    const auto d = dampingSmoother.getNextValue();
    const auto longest = (double) maxDelay;

    for (size_t c = 0; c < channels; ++c)
    {
        const auto ch = (int) c;
        targetDelay[c] = (double) delaySamples;
        auto* samples = block.getChannelPointer (c);
        auto memory = feedbackMemory[c];

        for (size_t i = 0; i < n; ++i)
        {
            const auto f = dcBlocker.processSample (ch, memory);
            const auto delay = std::clamp (delaySmoother.processSample (ch, targetDelay[c]), 0.0, longest);
            line.pushSample (ch, samples[i] + f);
            const auto y = line.popSample (ch, (float) delay);
            samples[i] = y;
            memory = g * y + (memory - g * y) * d;
        }

        feedbackMemory[c] = memory;
    }
}
