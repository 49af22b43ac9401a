/*
 * Runs a noise gate core on the block in place and reports its level and gain to the panel.
 * process() opens the gate fade, updates the controls, runs the core and closes the fade, in that
 * order. The control ramps advance once per updateParams() call, so their speed depends on the
 * block size.
 */
#include "engine/fx/units/QoGateEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
// Maps 0 to 0 and 1 to 1 with most of the travel at the low end: 0.5 gives about 0.081, so an
// attack of about 82 ms and a release of about 245 ms.
float curve128 (float x) noexcept { return (std::exp (x * 4.8520303f) - 1.0f) / 127.0f; } // ln 128
} // namespace

QoGateEngine::QoGateEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                            GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

float QoGateEngine::attackMs (float control) noexcept { return 1.0f + 999.0f * curve128 (control); }

float QoGateEngine::releaseMs (float control) noexcept { return 1.0f + 2999.0f * curve128 (control); }

void QoGateEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    core.prepare (newSpec);
    // Comes after the base's prepare(), because reset() derives the ramp length from
    // spec.sampleRate.
    reset();
    prepared = true;
}

void QoGateEngine::reset()
{
    QoFxEngineBase::reset();
    // At 48000 Hz this is floor (38.4) = 38 steps, hence 38 processed blocks.
    const auto steps = (int) std::floor (spec.sampleRate * controlRampSeconds);
    thresholdControl.reset (steps);
    rangeControl.reset (steps);
    core.reset();
}

void QoGateEngine::updateParams (int n) noexcept
{
    const auto& record = fxData.gate;

    thresholdControl.setTargetValue (
        juce::jlimit (0.00001f, 0.999999f, record.threshold.value + getModAmount (record.threshold, n, curveIndex)));
    rangeControl.setTargetValue (
        juce::jlimit (0.00001f, 0.999999f, record.ratio.value + getModAmount (record.ratio, n, curveIndex)));

    // The core takes a linear threshold: a control at 0.5 is -30 dB, about 0.0316.
    core.setThreshold (std::pow (10.0f, thresholdDecibels (thresholdControl.getNextValue()) / 20.0f));
    core.setRangeDecibels (core.rangeDecibelsAt (rangeControl.getNextValue()));
    core.setAttackMs (attackMs (record.attack));
    core.setReleaseMs (releaseMs (record.release));
}

void QoGateEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // Leaves before the ramps advance, so a bypassed block moves no control and posts nothing to
    // the panel.
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    auto& record = fxData.gate;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);

    updateParams ((int) block.getNumSamples());
    core.process (context);

    if (gated)
        endGate (block);

    record.pushLevel (core.getInputLevel());
    record.dispGain.store (1.0f - core.getGainLevel(), std::memory_order_relaxed);
}
