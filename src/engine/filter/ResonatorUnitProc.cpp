/*
 * Passes a stereo block in place through resonator, panner and gain as one chain, which starts out
 * centred at unity gain.
 */
#include "engine/filter/ResonatorUnitProc.h"

namespace resonatorunit
{
constexpr double gainRampSeconds = 0.05;
} // namespace resonatorunit

ResonatorUnitProc::ResonatorUnitProc()
{
    chain.get<1>().setRule (juce::dsp::PannerRule::squareRoot3dB);
    chain.get<1>().setPan (0.0f);
    chain.get<2>().setGainLinear (1.0f);
    // Gain keeps this duration and applies it once prepare gives it the sample rate.
    chain.get<2>().setRampDurationSeconds (resonatorunit::gainRampSeconds);
}

void ResonatorUnitProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    chain.prepare (spec);
}

void ResonatorUnitProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    chain.process (context);
}

void ResonatorUnitProc::reset()
{
    chain.reset();
}
