/*
 * Feeds the record's modulated controls to a frequency shifter core and its dry/wet mixer.
 * process() hands the block, sequencer track and power to the base's processMixed(), while
 * updateParams() sets the targets for a block of n samples.
 */
#include "engine/fx/units/QoFreqShifterEngine.h"

#include "model/fx/FxDataHandler.h"

namespace freqshifterengine
{
constexpr int blendCurve = 0;
constexpr int shiftCurve = 1;
} // namespace freqshifterengine

QoFreqShifterEngine::QoFreqShifterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                          GateCtrlSeqData& seqDataToUse)
    : QoMixedCoreEngine (id, fxDataToUse, modDataToUse, seqDataToUse, juce::dsp::DryWetMixingRule::squareRoot3dB)
{
}

void QoFreqShifterEngine::updateParams (int n) noexcept
{
    using namespace freqshifterengine;
    // The record's fields by letter: "c" frequency, "d" fine, "e" left-right offset,
    // "g" sideband, "f" mix.
    const auto& record = fxData.freqShifter;
    // Pair fields and setters as written, not by name: shiftFreq drives the coarse target,
    // lrOffset the fine one, sideband the spread and shiftMix the sideband blend.
    core.setCoarseTarget (modulated (record.shiftFreq, n, shiftCurve, minControl, maxControl));
    core.setFineTarget (modulated (record.lrOffset, n, shiftCurve, minControl, maxControl));
    core.setSpreadTarget (modulated (record.sideband, n, blendCurve, minControl, maxControl));
    core.setSideband (modulated (record.shiftMix, n, blendCurve, minControl, maxControl));
    mixer.setWetMixProportion (modulated (record.mix, n, blendCurve, minMix, maxMix));
}

void QoFreqShifterEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& record = fxData.freqShifter;
    processMixed (context, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);
}
