/*
 * Runs drive gain, clipping curve and output stage in series inside the gating and dry/wet road of
 * the base class. The base calls the methods here: it sizes the stages in prepare, reads the
 * controls once per block while powered, and runs the stages with the power on or off.
 */
#include "engine/fx/units/QoClipperEngine.h"

#include "model/fx/FxDataHandler.h"

namespace clipperunit
{
constexpr float minControl = 0.00000001f;
constexpr float maxDriveDb = 12.0f;
} // namespace clipperunit

QoClipperEngine::QoClipperEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoDistEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    // A juce Gain starts at a factor of 0, which would silence the stages until the first
    // readControls(), and that runs only while powered.
    driveGain.setGainLinear (1.0f);
}

QoDistEngineBase::Switches QoClipperEngine::viewSwitches() const noexcept
{
    return { fxData.clip.ctrlSeqTrack, fxData.clip.power };
}

void QoClipperEngine::prepareStages (const juce::dsp::ProcessSpec& stageSpec)
{
    driveGain.prepare (stageSpec);
    driveGain.setRampDurationSeconds (paramRampTime);
    // The base reads stageLatency(), which asks the clipper, right after this method, so the
    // clipper must be prepared by then.
    clip.prepare (stageSpec);
    output.prepare (stageSpec, paramRampTime);
}

void QoClipperEngine::resetStages() noexcept
{
    driveGain.reset();
    clip.reset();
    output.reset();
}

void QoClipperEngine::readControls (int n) noexcept
{
    const auto& record = fxData.clip;
    clip.mode = record.clipMode;
    // A drive of 0.5 gives 6 dB, about twice the amplitude.
    driveGain.setGainDecibels (clipperunit::maxDriveDb * readControl (record.drive, n, clipperunit::minControl, 1.0f));
    output.follow (readControl (record.outGain, n, clipperunit::minControl, 1.0f), record.hpCutoff, record.lpCutoff);
    setMix (record.mix, n);
}

void QoClipperEngine::processStages (juce::dsp::AudioBlock<float> block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    driveGain.process (context);
    clip.process (context);
    output.process (block);
}
