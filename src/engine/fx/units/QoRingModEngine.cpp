/*
 * Reads the ring modulator's record, adds modulation, and hands the carrier and offset to the core
 * and the mix to the mixer; processMixed runs the block.
 */
#include "engine/fx/units/QoRingModEngine.h"

#include "model/fx/FxDataHandler.h"

namespace ringmodengine
{
constexpr int mixCurve = 0;
constexpr int carrierCurve = 1;
} // namespace ringmodengine

QoRingModEngine::QoRingModEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoMixedCoreEngine (id, fxDataToUse, modDataToUse, seqDataToUse, juce::dsp::DryWetMixingRule::linear)
{
}

void QoRingModEngine::updateParams (int n) noexcept
{
    using namespace ringmodengine;
    const auto& record = fxData.ringMod;
    core.setCarrierTarget (modulated (record.modFreq, n, carrierCurve, minControl, maxControl));
    // The offset control is first converted to hertz by the core, whereas the carrier target takes
    // its limited control directly.
    core.setOffsetTarget (core.offsetHzFor (modulated (record.lrOffset, n, carrierCurve, minControl, maxControl)));
    // The mix may reach exactly 0 and 1, for a fully dry or fully wet output.
    mixer.setWetMixProportion (modulated (record.mix, n, mixCurve, 0.0f, 1.0f));
}

void QoRingModEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& record = fxData.ringMod;
    processMixed (context, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);
}
