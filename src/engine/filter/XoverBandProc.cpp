/*
 * Processes one band in place through its effect chain, then blends the result with the input that
 * the mixer kept. Settings only move targets; the stages ramp or glide to them while processing.
 */
#include "engine/filter/XoverBandProc.h"

XoverBandProc::XoverBandProc()
{
    chain.get<panIndex>().setRule (juce::dsp::PannerRule::squareRoot3dB);
    chain.get<levelIndex>().setRampDurationSeconds (0.03);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    setNeutral();
}

void XoverBandProc::setNeutral() noexcept
{
    setDrive (0.0f);
    setDelays (0.0f, 0.0f);
    setPan (0.0f);
    setLevel (1.0f);
    setMix (1.0f);
}

void XoverBandProc::restart() noexcept
{
    // Neutral targets come first because reset snaps to the current targets; the other order would
    // ramp from the old settings.
    setNeutral();
    reset();
}

void XoverBandProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    chain.prepare (spec);
    mixer.prepare (spec);
}

void XoverBandProc::reset()
{
    chain.reset();
    mixer.reset();
}

void XoverBandProc::setDelays (float left, float right) noexcept
{
    auto& haas = chain.get<haasIndex>();
    haas.setDelaySamples (0, left);
    haas.setDelaySamples (1, right);
}

void XoverBandProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& block = context.getOutputBlock();
    // The input must be kept before the chain overwrites the block.
    mixer.pushDrySamples (block);
    chain.process (context);
    mixer.mixWetSamples (block);
}
