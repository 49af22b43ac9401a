/*
 * Turns a block into one diffused mono signal. `process` mixes a second channel into channel 0,
 * sends that through the pre-delay, the low-pass and the diffusers in series, and copies the
 * result back to channel 1. The low-pass and each diffuser can be skipped by a flag, while the
 * pre-delay runs on every block. `prepare` sizes and tunes these stages, then calls `reset`.
 */
#include "dsp/reverb/DattoroDiffuser.h"

#include "dsp/QoTptCutoff.h"

#include <cmath>

DattoroDiffuser::DattoroDiffuser()
{
    constexpr std::array<float, 4> gains { 0.75f, 0.75f, 0.625f, 0.625f };
    for (size_t i = 0; i < diffusers.size(); ++i)
        diffusers[i].gain = gains[i];
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

void DattoroDiffuser::prepare (const juce::dsp::ProcessSpec& spec)
{
    const juce::dsp::ProcessSpec mono { spec.sampleRate, spec.maximumBlockSize, 1 };
    lowPass.prepare (mono);
    setGuardedCutoff (lowPass, lowPassHz, spec.sampleRate);
    for (size_t i = 0; i < diffusers.size(); ++i)
    {
        diffusers[i].setLength (diffuserLengths[i], spec.sampleRate);
        diffusers[i].prepare (mono);
    }

    // Set before `reset` runs, which derives the ramp length from it.
    sampleRateF = (float) spec.sampleRate;
    // Room for the longest delay and the sample being written.
    preDelay.setLength (std::max ((int) (maxPreDelaySeconds * spec.sampleRate), 3) + 1);
    reset();
}

void DattoroDiffuser::reset()
{
    lowPass.reset();
    for (auto& d : diffusers)
        d.reset();
    preDelaySmoother.reset ((int) (preDelayRampSeconds * sampleRateF));
    // Ends a ramp under way: the pre-delay stands at its target from the next sample on.
    preDelaySmoother.setCurrentAndTargetValue (preDelaySmoother.getTargetValue());
}

void DattoroDiffuser::runPreDelay (float* x, size_t n) noexcept
{
    // Each sample is written first and then read back `delay` samples later, linearly
    // interpolated towards the sample before (a delay of 0 reads the sample just written).
    const auto maxDelay = (float) (preDelay.getLength() - 1);
    auto c = preDelay.cursor();
    if (preDelaySmoother.isSmoothing())
    {
        for (size_t i = 0; i < n; ++i)
        {
            c.write (x[i]);
            const auto delay = juce::jlimit (0.0f, maxDelay, preDelaySmoother.getNextValue());
            const auto whole = (int) std::floor (delay);
            // The sample just written is already one step back, hence the extra 1: a delay of
            // 10.25 reads at 11 with fraction 0.25.
            x[i] = c.readBetween (whole + 1, delay - (float) whole);
        }
        preDelay.keep (c);
        return;
    }

    // A steady delay: span by span, each sample written before it is read (a delay of 0 reads
    // it back at once).
    const auto delay = juce::jlimit (0.0f, maxDelay, preDelaySmoother.getTargetValue());
    const auto whole = (int) std::floor (delay);
    const auto frac = delay - (float) whole;
    c.forEachSteadySpan (whole, (int) n, [&] (const float* at, const float* before, float* written, int first, int count) {
        auto* io = x + first;
        for (int k = 0; k < count; ++k)
        {
            // The input has to be stored before the next line replaces it with the delayed output.
            // For a delay of 10.25, that output is 0.75 of the sample 10 back plus 0.25 of the one
            // 11 back.
            written[k] = io[k];
            io[k] = at[k] + frac * (before[k] - at[k]);
        }
    });
    preDelay.keep (c);
}

void DattoroDiffuser::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    const auto n = block.getNumSamples();
    auto* x = block.getChannelPointer (0);
    const auto stereo = block.getNumChannels() > 1;
    if (stereo)
    {
        juce::FloatVectorOperations::add (x, block.getChannelPointer (1), (int) n);
        juce::FloatVectorOperations::multiply (x, stereoSumGain, (int) n);
    }

    runPreDelay (x, n);

    auto mono = block.getSingleChannelBlock (0);
    const juce::dsp::ProcessContextReplacing<float> monoContext (mono);
    if (! bypassed[0])
        lowPass.process (monoContext);
    // Flag 0 belongs to the low-pass, so diffuser i uses flag i + 1. A skipped diffuser is not run
    // at all, and the signal passes on to the next one unchanged.
    for (size_t i = 0; i < diffusers.size(); ++i)
        if (! bypassed[i + 1])
            diffusers[i].process (monoContext);

    if (stereo)
        juce::FloatVectorOperations::copy (block.getChannelPointer (1), x, (int) n);
}
