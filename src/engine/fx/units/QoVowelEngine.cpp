/*
 * Filters the block through the vowel filter and a gain, scales it and blends it with the dry
 * input. The gate opens first, then the power switch decides whether the controls are read, and
 * the dry samples are stored before the chain overwrites the block. The mixer must therefore see a
 * push before each mix, and the gate closes last, on the blended result.
 */
#include "engine/fx/units/QoVowelEngine.h"

#include "model/fx/FxDataHandler.h"

#include <algorithm>

namespace vowelengine
{
constexpr float minControl = 0.00001f;
constexpr double gainRampSeconds = 0.05;
constexpr float preparedResonance = 0.95f;
constexpr float outputScale = 1.2f;
} // namespace vowelengine

QoVowelEngine::QoVowelEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                              GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    // JUCE's gain starts at 0, which would silence the wet path until the controls are first read.
    chain.get<1>().setGainLinear (1.0f);
    chain.get<1>().setRampDurationSeconds (vowelengine::gainRampSeconds);
}

int QoVowelEngine::vowelIndex (float value, float modulation) noexcept
{
    // Clamping after the cast covers overshoot both ways: value 1 with modulation 0.5 gives 3.25
    // and vowel 3, while modulation 0.9 gives 5.05 and is held at 4.
    return juce::jlimit (0, 4, (int) (value + 4.5f * modulation));
}

void QoVowelEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    chain.prepare (newSpec);
    mixer.prepare (newSpec);
    chain.get<0>().setReso (vowelengine::preparedResonance);
    reset();
    prepared = true;
}

void QoVowelEngine::reset()
{
    QoFxEngineBase::reset();
    chain.reset();
    mixer.reset();
}

void QoVowelEngine::updateParams (int n) noexcept
{
    using vowelengine::minControl;
    const auto& record = fxData.formant;
    const auto control = [this, n] (const MyParam<float>& param, float low)
    { return juce::jlimit (low, 1.0f, param.value + getModAmount (param, n, curveIndex)); };

    auto& filter = chain.get<0>();
    const auto vowel = vowelIndex (record.vowel.value, getModAmount (record.vowel, n, curveIndex));
    filter.setVowel (vowel, record.vowelMode, record.morphOn, { record.morphVowel1, record.morphVowel2, record.morphVowel3 },
                     control (record.morph, 0.0f));
    // Computed from the filter's own sample rate, so it has to follow prepare.
    filter.setGlideCoefficient (QoVowelFilter2::glideCoefficientFor (control (record.smooth, minControl), filter.getSampleRate()));

    // −10..+10 dB, 0 dB at the middle.
    chain.get<1>().setGainDecibels (20.0f * control (record.outGain, minControl) - 10.0f);
    mixer.setWetMixProportion (control (record.mix, minControl));
}

void QoVowelEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.formant;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);

    // When this returns false the filter and gain keep their last targets, so the fading wet
    // signal holds its vowel.
    if (followPower (record.power, mixer, true))
        updateParams ((int) block.getNumSamples());

    mixer.pushDrySamples (block);
    chain.process (context);
    // Applied before the mix, so the dry part is not raised.
    block.multiplyBy (vowelengine::outputScale);
    mixer.mixWetSamples (block);

    if (gated)
        endGate (block);
}
