#include "engine/fx/units/QoFreqShifterEngine.h"

#include "model/fx/FxDataHandler.h"

namespace freqshifterengine
{
constexpr float minControl = 0.00001f;
constexpr float maxControl = 0.999999f;
constexpr float minMix = 0.0000001f;
constexpr float maxMix = 0.9999999f;
constexpr int blendCurve = 0;
constexpr int shiftCurve = 1;
} // namespace freqshifterengine

QoFreqShifterEngine::QoFreqShifterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                          GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

void QoFreqShifterEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    shifter.prepare (newSpec);
    mixer.prepare (newSpec);
    reset();
    prepared = true;
}

void QoFreqShifterEngine::reset()
{
    QoFxEngineBase::reset();
    shifter.reset();
    mixer.reset();
}

void QoFreqShifterEngine::updateParams (int n) noexcept
{
    using namespace freqshifterengine;
    // The record's fields by letter: "c" frequency, "d" fine, "e" left-right offset,
    // "g" sideband, "f" mix.
    const auto& record = fxData.freqShifter;
    const auto control = [this, n] (const MyParam<float>& param, int curve, float low, float high)
    { return juce::jlimit (low, high, param.value + getModAmount (param, n, curve)); };

    shifter.setCoarseTarget (control (record.shiftFreq, shiftCurve, minControl, maxControl));
    shifter.setFineTarget (control (record.lrOffset, shiftCurve, minControl, maxControl));
    shifter.setSpreadTarget (control (record.sideband, blendCurve, minControl, maxControl));
    shifter.setSideband (control (record.shiftMix, blendCurve, minControl, maxControl));
    mixer.setWetMixProportion (control (record.mix, blendCurve, minMix, maxMix));
}

void QoFreqShifterEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.freqShifter;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);

    if (followPower (record.power, mixer, true))
        updateParams ((int) block.getNumSamples());

    mixer.pushDrySamples (block);
    shifter.process (context);
    mixer.mixWetSamples (block);

    if (gated)
        endGate (block);
}
