/*
 * Runs a delay core whose settings are rewritten from the record before each block. `process`
 * feeds the ducker, opens the gate, calls `updateParams`, runs the core and closes the gate. Two
 * flags link the blocks: `wasOff` turns the first powered block into a reset, and
 * `refreshRequested`, raised by `reset`, is handed to both cutoffs on the next powered update and
 * then dropped.
 */
#include "engine/fx/QoLfoDlEngineBase.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

// A core that is a member of the derived unit is not constructed yet at this point, so the
// reference may only be bound here, not used.
QoLfoDlEngineBase::QoLfoDlEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                      GateCtrlSeqData& seqDataToUse, const DelayDataBase& recordToUse,
                                      QoLfoDelayBase& coreToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      record (recordToUse),
      core (coreToUse)
{
}

void QoLfoDlEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    prepareCore (newSpec);
    const auto steps = (int) std::floor (newSpec.sampleRate * shortRampTime);
    highPassCutoff.prepare (steps);
    lowPassCutoff.prepare (steps);
    // Follows the set-up of core and ramps because it resets the one and snaps the others.
    reset();
    prepared = true;
}

void QoLfoDlEngineBase::reset()
{
    core.reset();
    QoFxEngineBase::reset();
    highPassCutoff.snap();
    lowPassCutoff.snap();
    resetUnit();
    refreshRequested = true;
}

void QoLfoDlEngineBase::updateParams (int blockLength) noexcept
{
    const auto& d = record;
    auto mod = [this, blockLength] (const MyParam<float>& control, int curve) { return getModAmount (control, blockLength, curve); };

    if (! d.power)
    {
        // The core keeps running with its last settings while its wet share is muted.
        wasOff = true;
        core.mix = 0.0f;
        core.update();
        // Nothing is lost by dropping the request here, as the reset at power-on raises it again.
        refreshRequested = false;
        return;
    }
    if (wasOff)
    {
        reset();
        wasOff = false;
    }

    // Modulation is read from whichever control is in use, so with sync on, modulation of the free
    // time has no effect.
    const auto& timeControl = d.syncOn ? d.syncDivision : d.time;
    const auto left = qoDelayControls::lfoDelayLeftSecondsFor (d, fxData.hostBpmInv, mod (timeControl, 6));
    const auto ratio = qoDelayControls::offsetRatioFor (d.lrOffset.value, mod (d.lrOffset, 6));
    core.invertFeedback = d.invertFeedback;
    core.timeMsL = 1000.0f * left;
    // The right time is a multiple of the left: 0.25 s with a ratio of 0.5 gives 250 ms and 125
    // ms.
    core.timeMsR = 1000.0f * left * ratio;

    applyOwnControls (blockLength);

    core.feedback = qoDelayControls::lfoDelayFeedbackFor (d.feedback.value + mod (d.feedback, 0));
    core.update();
    // Modulation is added before the limit, so a mix of 0.9 modulated by 0.3 reaches the table as
    // 1.0.
    const auto mix = juce::jlimit (0.000001f, 1.0f, d.mix.value + mod (d.mix, 0));
    core.mix = sharedTable->lut14.processSample (mix);
    core.update();
    core.inputGain.setGainLinear (qoDelayControls::inputGainFor (d.inputGain.value + mod (d.inputGain, 0)));

    highPassCutoff.update (d.hpCutoff.value + mod (d.hpCutoff, 0), refreshRequested, spec.sampleRate, core.highPass);
    lowPassCutoff.update (d.lpCutoff.value + mod (d.lpCutoff, 0), refreshRequested, spec.sampleRate, core.lowPass);
    core.reverseOn = d.reverse;
    refreshRequested = false;
}

void QoLfoDlEngineBase::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // Leaves before `beginGate`, so no gate is opened without its `endGate`.
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& d = record;

    // The ducker hears the input before the gate.
    core.duckingOn = d.duckSens > 0.0f;
    core.ducker.listen (core.duckingOn, d.duckSens, d.duckRelease, block);
    const auto gated = beginGate (block, d.ctrlSeqTrack, GatePower::gatedWhateverPower, d.power);

    updateParams ((int) block.getNumSamples());
    core.process (context);

    if (gated)
        endGate (block);
}
