/*
 * Runs stereo width, pan and gain in place on the block, inside the gate's fades. Each process
 * call opens the gate, sets the three stages' targets from the record and its modulation, runs the
 * stages and closes the gate if it was opened. The stages keep running and following their
 * controls while the power is off.
 */
#include "engine/fx/units/QoUtilEngine.h"

#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

QoUtilEngine::QoUtilEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                            GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    // Takes effect once prepare gives the gain a sample rate to turn seconds into steps.
    gain.setRampDurationSeconds (gainRampSeconds);
}

void QoUtilEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    widthCore.prepare (newSpec);
    panner.prepare (newSpec);
    gain.prepare (newSpec);
    // Comes after the stages are prepared, so that their ramps start settled at the new rate.
    reset();
    prepared = true;
}

void QoUtilEngine::reset()
{
    QoFxEngineBase::reset();
    widthCore.reset();
    panner.reset();
    gain.reset();
}

void QoUtilEngine::updateParams (int blockLength) noexcept
{
    const auto& record = fxData.utility;

    // Width 0..2 with 1 (unchanged stereo) at the control's middle; practically mono at 0.
    const auto w = record.width.value + getModAmount (record.width, blockLength, curveIndex);
    // The floor meets the scaled range at its low end, 2 * 0.00001; negative sums land there too,
    // and 0.25 gives a width of 0.5.
    widthCore.setTargetWidth (w < 0.00001f ? 0.00002f : 2.0f * std::min (w, 0.999999f));

    const auto p = record.pan.value + getModAmount (record.pan, blockLength, curveIndex);
    panner.setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * juce::jlimit (0.00001f, 0.999999f, p) - 1.0f));

    // −12 dB to +12 dB, 0 dB at the middle.
    const auto g = record.gain.value + getModAmount (record.gain, blockLength, curveIndex);
    // A control of 0.75 gives +6 dB, a linear gain of about 2.
    const auto decibels = 24.0f * juce::jlimit (0.0f, 1.0f, g) - 12.0f;
    gain.setGainLinear (std::pow (10.0f, decibels / 20.0f));
}

void QoUtilEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.utility;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);

    updateParams ((int) block.getNumSamples());
    widthCore.process (context);
    panner.process (context);
    gain.process (context);

    if (gated)
        endGate (block);
}
