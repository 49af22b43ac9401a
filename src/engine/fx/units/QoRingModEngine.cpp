#include "engine/fx/units/QoRingModEngine.h"

#include "model/fx/FxDataHandler.h"

namespace ringmodengine
{
constexpr float minControl = 0.00001f;
constexpr float maxControl = 0.999999f;
constexpr int mixCurve = 0;
constexpr int carrierCurve = 1;
} // namespace ringmodengine

QoRingModEngine::QoRingModEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

void QoRingModEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    modulator.prepare (newSpec);
    mixer.prepare (newSpec);
    reset();
    prepared = true;
}

void QoRingModEngine::reset()
{
    QoFxEngineBase::reset();
    mixer.reset();
    modulator.reset();
}

void QoRingModEngine::updateParams (int n) noexcept
{
    using namespace ringmodengine;
    const auto& record = fxData.ringMod;
    const auto control = [this, n] (const MyParam<float>& param, int curve, float low, float high)
    { return juce::jlimit (low, high, param.value + getModAmount (param, n, curve)); };

    modulator.setCarrierTarget (control (record.modFreq, carrierCurve, minControl, maxControl));
    modulator.setOffsetTarget (modulator.offsetHzFor (control (record.lrOffset, carrierCurve, minControl, maxControl)));
    mixer.setWetMixProportion (control (record.mix, mixCurve, 0.0f, 1.0f));
}

void QoRingModEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.ringMod;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);

    if (followPower (record.power, mixer, true))
        updateParams ((int) block.getNumSamples());

    mixer.pushDrySamples (block);
    modulator.process (context);
    mixer.mixWetSamples (block);

    if (gated)
        endGate (block);
}
