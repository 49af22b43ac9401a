/*
 * Supplies the distortion base with the wavefolder's stages and controls. readControls turns the
 * drive into a fold gain, publishes that drive for display and passes gain, filters and mix on;
 * processStages then folds the block in place before the output stage shapes the result.
 */
#include "engine/fx/units/QoWavefolderEngine.h"

#include "model/fx/FxDataHandler.h"

namespace wavefolderunit
{
constexpr float minDrive = 0.000001f;
constexpr float maxDrive = 0.9999999f;
constexpr float minControl = 0.00000001f;
} // namespace wavefolderunit

QoWavefolderEngine::QoWavefolderEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                        GateCtrlSeqData& seqDataToUse)
    : QoDistEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

float QoWavefolderEngine::foldGainFor (float position) const noexcept
{
    // The ends give 0.025 and 1.02; a drive of 0.5 reads about 0.406 from the table and gives
    // about 0.43. The offset keeps the fold gain above zero at no drive.
    return folder.foldTable.processSample (position) * 0.995f + 0.025f;
}

QoDistEngineBase::Switches QoWavefolderEngine::viewSwitches() const noexcept
{
    return { fxData.wavefolder.ctrlSeqTrack, fxData.wavefolder.power };
}

void QoWavefolderEngine::prepareStages (const juce::dsp::ProcessSpec& stageSpec)
{
    folder.prepare (stageSpec);
    output.prepare (stageSpec, paramRampTime);
}

void QoWavefolderEngine::resetStages() noexcept
{
    folder.reset();
    output.reset();
}

void QoWavefolderEngine::readControls (int n) noexcept
{
    auto& record = fxData.wavefolder;
    const auto drive = readControl (record.drive, n, wavefolderunit::minDrive, wavefolderunit::maxDrive);
    folder.setFold (foldGainFor (drive));
    // Stored after modulation and clamping, so the display matches the fold; the relaxed order
    // publishes this value alone.
    record.dispDrive.store (drive, std::memory_order_relaxed);

    output.follow (readControl (record.outGain, n, wavefolderunit::minControl, 1.0f), record.hpCutoff, record.lpCutoff);
    setMix (record.mix, n);
}

void QoWavefolderEngine::processStages (juce::dsp::AudioBlock<float> block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    folder.process (context);
    output.process (block);
}
