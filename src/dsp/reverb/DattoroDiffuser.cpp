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

    sampleRateF = (float) spec.sampleRate;
    preDelay.prepare (mono);
    preDelay.setMaximumDelayInSamples (std::max ((int) (maxPreDelaySeconds * spec.sampleRate), 3));
    preDelay.reset();
    reset();
}

void DattoroDiffuser::reset()
{
    lowPass.reset();
    for (auto& d : diffusers)
        d.reset();
    preDelaySmoother.reset ((int) (preDelayRampSeconds * sampleRateF));
    preDelaySmoother.setCurrentAndTargetValue (preDelaySmoother.getTargetValue());
}

void DattoroDiffuser::runPreDelay (float* x, size_t n) noexcept
{
    const auto maxDelay = (float) preDelay.getMaximumDelayInSamples();
    const auto ramping = preDelaySmoother.isSmoothing();
    if (! ramping)
        preDelay.setDelay (juce::jlimit (0.0f, maxDelay, preDelaySmoother.getTargetValue()));

    for (size_t i = 0; i < n; ++i)
    {
        preDelay.pushSample (0, x[i]);
        if (ramping)
            preDelay.setDelay (juce::jlimit (0.0f, maxDelay, preDelaySmoother.getNextValue()));
        x[i] = preDelay.popSample (0);
    }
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
    for (size_t i = 0; i < diffusers.size(); ++i)
        if (! bypassed[i + 1])
            diffusers[i].process (monoContext);

    if (stereo)
        juce::FloatVectorOperations::copy (block.getChannelPointer (1), x, (int) n);
}
