/*
 * Maps the pulse-modulator record onto a pulse stage followed by an output stage. The overridden
 * hooks prepare and reset both stages together, readControls loads a block's settings into them,
 * and processStages runs them in place, so the output gain and filters act on the already pulsed
 * signal.
 */
#include "engine/fx/units/QoPulseModEngine.h"

#include "model/fx/FxDataHandler.h"

namespace pulsemodunit
{
constexpr float minNote = 0.000001f;
constexpr float maxNote = 0.9999999f;
constexpr float minControl = 0.00000001f;
} // namespace pulsemodunit

QoPulseModEngine::QoPulseModEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                    GateCtrlSeqData& seqDataToUse)
    : QoDistEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

QoDistEngineBase::Switches QoPulseModEngine::viewSwitches() const noexcept
{
    return { fxData.pulseMod.ctrlSeqTrack, fxData.pulseMod.power };
}

void QoPulseModEngine::prepareStages (const juce::dsp::ProcessSpec& stageSpec)
{
    pulse.prepare (stageSpec);
    output.prepare (stageSpec, paramRampTime);
}

void QoPulseModEngine::resetStages() noexcept
{
    pulse.reset();
    output.reset();
}

void QoPulseModEngine::readControls (int n) noexcept
{
    const auto& record = fxData.pulseMod;
    using pulsemodunit::maxNote;
    using pulsemodunit::minNote;
    pulse.mode = record.rectMode;
    pulse.stepNote = readControl (record.pulseWidth, n, minNote, maxNote);
    pulse.tailNote = readControl (record.train, n, minNote, maxNote);
    pulse.amount = readControl (record.amp, n, minNote, maxNote);

    // The two cutoff positions go in straight from the record, while the gain passes through
    // readControl with a lower bound just above zero.
    output.follow (readControl (record.outGain, n, pulsemodunit::minControl, 1.0f), record.hpCutoff, record.lpCutoff);
    setMix (record.mix, n);
}

void QoPulseModEngine::processStages (juce::dsp::AudioBlock<float> block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    // The context only wraps the block, so the output stage reads what the pulse stage has just
    // written.
    pulse.process (context);
    output.process (block);
}
