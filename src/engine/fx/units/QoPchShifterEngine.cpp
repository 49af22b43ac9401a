#include "engine/fx/units/QoPchShifterEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace pchshifterengine
{
constexpr float maxSemitones = 12.0f;
constexpr float minControl = 0.00001f;
constexpr float maxControl = 0.999999f;
constexpr float minMix = 0.0000001f;
constexpr float maxMix = 0.9999999f;
constexpr float lowestFine = -0.49999f;
constexpr int sizeCurve = 0;
constexpr int pitchCurve = 1;
} // namespace pchshifterengine

QoPchShifterEngine::QoPchShifterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                        GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

float QoPchShifterEngine::pitchTarget (float semitones, float fine) noexcept
{
    using namespace pchshifterengine;
    const auto s = juce::jlimit (-maxSemitones, maxSemitones, semitones);
    const auto f = fine < minControl ? lowestFine : std::min (fine, maxControl) - 0.5f;
    return std::pow (2.0f, (s + f) * 0.083333f) - 1.0f;
}

void QoPchShifterEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    shifter.prepare (newSpec);
    mixer.prepare (newSpec);
    reset();
    prepared = true;
}

void QoPchShifterEngine::reset()
{
    QoFxEngineBase::reset();
    shifter.reset();
    mixer.reset();
}

void QoPchShifterEngine::updateParams (int n) noexcept
{
    using namespace pchshifterengine;
    const auto& record = fxData.pchShifter;
    // A full-depth assignment moves the transposition by an octave.
    const auto semitones = record.semitones.value + maxSemitones * getModAmount (record.semitones, n, pitchCurve);
    const auto fine = record.cents.value + getModAmount (record.cents, n, pitchCurve);
    shifter.setPitchTarget (pitchTarget (semitones, fine));
    shifter.setSizeTarget (juce::jlimit (minControl, maxControl, record.grainSize.value + getModAmount (record.grainSize, n, sizeCurve)));
    mixer.setWetMixProportion (juce::jlimit (minMix, maxMix, record.mix.value + getModAmount (record.mix, n, sizeCurve)));
}

void QoPchShifterEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.pchShifter;
    const auto n = (int) block.getNumSamples();
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);

    if (followPower (record.power, mixer, true))
        updateParams (n);

    mixer.pushDrySamples (block);
    shifter.prepareNextBlkProcess (n);
    shifter.process (context);
    mixer.mixWetSamples (block);

    if (gated)
        endGate (block);
}
