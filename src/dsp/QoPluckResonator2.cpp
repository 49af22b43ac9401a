#include "dsp/QoPluckResonator2.h"

#include "dsp/QoTouchMemory.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace pluckresonator
{
constexpr int preparedNote = 48;
constexpr float ln1000 = 6.9077554f;
constexpr float minLoopCycles = 1.0e-6f;
constexpr double delayGlideHz = 120.0;
constexpr float dcBlockerHz = 50.0f;
constexpr float rampSeconds = 0.001f;
constexpr float darkestDamping = 0.93f;
constexpr int loopDelayPasses = 6;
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
    blockerWarp = std::tan (juce::MathConstants<double>::pi * pluckresonator::dcBlockerHz / spec.sampleRate);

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
    placeLoopDelay();
}

void QoPluckResonator2::setDecay (float seconds) noexcept
{
    if (seconds == decaySeconds)
        return;
    decaySeconds = seconds;
    feedbackGain = feedbackGainFor (freqHz, decaySeconds);
    feedbackSmoother.setTargetValue (feedbackGain);
    placeLoopDelay();
}

void QoPluckResonator2::setDamping (float amount) noexcept
{
    if (amount == dampingParam)
        return;
    dampingParam = amount;
    dampingCoef = pluckresonator::darkestDamping * std::pow (std::max (1.0f - amount, 0.0f), 1.5f);
    dampingSmoother.setTargetValue (dampingCoef);
    placeLoopDelay();
}

/*  The loop rings where L(z) = 1, with L(z) = g · F(z) · z^−(delay + 1) and F the loop's filters:
    the damping one-pole, the DC blocker (its bilinear high-pass) and the linear read's departure
    from a pure fractional delay. The ring decays, so the phase that sets its pitch is F's at the
    ring's own point z = r · e^jω, r its decay per sample; taken on the unit circle, the steep
    slopes of the blocker at low notes and of a dark damping at high ones would leave the ring up
    to a semitone off. At the note's ω, the phase of L = 1 gives the loop length and its
    magnitude gives r; each pass takes one from the other, and six settle both well inside a
    cent. A few dozen complex operations and no allocation [audio thread]: the owners tune
    between blocks, at most once per block for each of tuning, decay and damping. */
void QoPluckResonator2::placeLoopDelay() noexcept
{
    using Complex = std::complex<double>;
    constexpr auto pi = juce::MathConstants<double>::pi;

    const auto period = spec.sampleRate / (double) freqHz;
    const auto w = 2.0 * pi / period;
    if (! (w > 0.0 && w < pi))
    {
        loopDelay = delaySamples; // a note at or above half the rate has no ring to tune
        return;
    }

    const double g = feedbackGain, d = dampingCoef, k = blockerWarp;
    // A loop that loses more than 60 dB a period has no ring to tune.
    const auto fastestLogRadius = -(double) pluckresonator::ln1000 / period;
    auto length = period, logRadius = 0.0;
    for (int pass = 0; pass < pluckresonator::loopDelayPasses; ++pass)
    {
        const Complex logZ (logRadius, w);
        const auto zInv = std::exp (-logZ);
        const auto fraction = (length - 1.0) - std::floor (length - 1.0);
        const auto filters = (1.0 - d) / (1.0 - d * zInv)
                           * (1.0 - zInv) / ((1.0 + k) - (1.0 - k) * zInv)
                           * ((1.0 - fraction) + fraction * zInv) * std::exp (fraction * logZ);
        length = (std::arg (filters) + 2.0 * pi) / w;
        logRadius = std::max (std::log (std::max (g * std::abs (filters), 1.0e-300)) / length, fastestLogRadius);
    }
    loopDelay = (float) (length - 1.0);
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

    // One sample of a channel's loop: blocker, glided delay, push, read, damping memory.
    const auto step = [&] (int ch, float x, float& memory) noexcept
    {
        const auto c = (size_t) ch;
        const auto f = dcBlocker.processSample (ch, memory);
        const auto delay = std::clamp (delaySmoother.processSample (ch, targetDelay[c]), 0.0, longest);
        line.pushSample (ch, x + f);
        const auto y = line.popSample (ch, (float) delay);
        memory = g * y + (memory - g * y) * d;
        return y;
    };

    for (size_t c = 0; c < channels; ++c)
        targetDelay[c] = (double) loopDelay;

    if (channels == 2)
    {
        // The channels' loops side by side, so that their recursions overlap.
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);
        auto memoryL = feedbackMemory[0], memoryR = feedbackMemory[1];
        for (size_t i = 0; i < n; ++i)
        {
            left[i] = step (0, left[i], memoryL);
            right[i] = step (1, right[i], memoryR);
        }
        feedbackMemory = { memoryL, memoryR };
    }
    else if (channels == 1)
    {
        auto* samples = block.getChannelPointer (0);
        auto memory = feedbackMemory[0];
        for (size_t i = 0; i < n; ++i)
            samples[i] = step (0, samples[i], memory);
        feedbackMemory[0] = memory;
    }
}
