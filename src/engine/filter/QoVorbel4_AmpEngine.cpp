/*
 * Pans a block and then scales its level in place. Each control is read once per block, and the
 * smoothers inside the panner and gain carry the sound from the old value to the new one.
 */
#include "engine/filter/QoVorbel4_AmpEngine.h"

#include "engine/fx/CalcUtils.h"
#include "model/filter/FilterEngineData.h"

QoVorbel4_AmpEngine::QoVorbel4_AmpEngine (FilterEngineData& filterDataToUse) : filterData (filterDataToUse)
{
}

QoVorbel4_AmpEngine::~QoVorbel4_AmpEngine() = default;

void QoVorbel4_AmpEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    panner.setRule (juce::dsp::PannerRule::squareRoot3dB);
    panner.setPan (0.0f);
    gain.setGainLinear (1.0f);
    gain.setRampDurationSeconds (levelRampSeconds);
    panner.prepare (spec);
    gain.prepare (spec);
}

void QoVorbel4_AmpEngine::reset()
{
    panner.reset();
    gain.reset();
}

float QoVorbel4_AmpEngine::readControl (const MyParam<float>& control, int n) const noexcept
{
    float amount = 0.0f;
    CalcUtils::modSigHandler (amount, modBlock, control, *curves, n, modSampleIndex, modAssignments, modCurve);
    // Modulation adds to the control and the sum is held to 0..1: 0.8 with +0.5 reads as 1.
    return juce::jlimit (0.0f, 1.0f, control.value + amount);
}

void QoVorbel4_AmpEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto n = (int) context.getOutputBlock().getNumSamples();
    if (n < 1)
        return;

    // Maps the control's 0..1 to the panner's −1..1: 0.25 gives 2 × 0.25 − 1 = −0.5, halfway to
    // the left.
    panner.setPan (2.0f * readControl (filterData.filterPan, n) - 1.0f);
    gain.setGainLinear (readControl (filterData.filterLevel, n));
    panner.process (context);
    gain.process (context);
}
