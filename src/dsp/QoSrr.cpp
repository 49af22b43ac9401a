/*
 * Holds samples by an integer count per channel: setRate starts a glide, and process subtracts the
 * current rate from the count at each sample, taking a new input when it runs out. The glide
 * length is set in reset, which prepare calls once the sample rate is known. Channels past the
 * second stay untouched.
 */
#include "dsp/QoSrr.h"

#include <cmath>

void QoSrr::IntGlide::setTarget (int newTarget) noexcept
{
    // Repeating the same target leaves a running glide alone instead of restarting it.
    if (newTarget == target)
        return;
    target = newTarget;
    if (length <= 0)
    {
        current = target;
        remaining = 0;
        return;
    }
    remaining = length;
    // Integer division truncates: with length 2205, a change of 1000 gives step 0, so the rate
    // stays put until the last step lands on the target.
    step = (target - current) / length;
}

int QoSrr::IntGlide::next() noexcept
{
    if (remaining > 0)
        current = --remaining == 0 ? target : current + step;
    return current;
}

void QoSrr::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = std::max (spec.sampleRate, 8000.0);
    reset();
}

void QoSrr::reset()
{
    for (auto& rate : rates)
    {
        rate.length = (int) std::floor (sampleRate * 0.05);
        rate.current = rate.target;
        rate.remaining = 0;
    }
    counts.fill (0);
    held.fill (0.0f);
}

void QoSrr::setRate (int hz) noexcept
{
    for (auto& rate : rates)
        rate.setTarget (hz);
}

void QoSrr::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto n = block.getNumSamples();
    const auto channels = std::min (block.getNumChannels(), maxChannels);
    if (n == 0)
        return;

    for (size_t ch = 0; ch < channels; ++ch)
    {
        auto* samples = block.getChannelPointer (ch);
        auto& rate = rates[ch];

        if (rate.atRest() && rate.current == fullRate)
        {
            held[ch] = samples[n - 1];
            // From a count of 0, the first sample after the rate leaves 44100 is taken at once.
            counts[ch] = 0;
            continue;
        }

        // The count and the held sample in locals, the take written as selects: how often a
        // sample is taken follows the rate, which a branch would often mispredict.
        auto count = counts[ch];
        auto value = held[ch];
        const auto hold = [&] (size_t i, int rateNow) noexcept
        {
            count -= rateNow;
            const auto take = count < 1;
            // Adding the period keeps any remainder. At rate 22050 a count of 44100 falls to 22050
            // and holds, then to 0, which takes a sample and restores 44100.
            count += take ? fullRate : 0;
            value = take ? samples[i] : value;
            samples[i] = value;
        };
        if (rate.atRest())
            for (size_t i = 0; i < n; ++i)
                hold (i, rate.current);
        else
            for (size_t i = 0; i < n; ++i)
                hold (i, rate.next());
        counts[ch] = count;
        held[ch] = value;
    }
}
