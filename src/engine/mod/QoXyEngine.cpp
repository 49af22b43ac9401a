/*
 * Turns two pad controls into two smoothed modulation channels. Once per block process() sets a
 * new target for each axis ramp, lets the ramps fill the output and then applies the track gate;
 * updateDispSig() reads the same ramps, so it shows the smoothed point, not the raw controls.
 */
#include "engine/mod/QoXyEngine.h"

#include "dsp/QoVectorOps.h"
#include "model/mod/ModDataHandler.h"

namespace
{
constexpr int controlCurve = 0;
constexpr float startValue = 0.5f;
} // namespace

QoXyEngine::QoXyEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse)
{
}

void QoXyEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    // The base is prepared first, since the ramp length taken from shortRampSteps() below depends
    // on the spec.
    QoModEngineBase::prepare (newSpec);
    for (auto* axis : { &xRamp, &yRamp })
    {
        axis->reset (shortRampSteps());
        axis->setCurrentAndTargetValue (startValue);
    }
    prepareSliders();
    reset();
}

void QoXyEngine::reset()
{
    xRamp.setCurrentAndTargetValue (xRamp.getTargetValue());
    yRamp.setCurrentAndTargetValue (yRamp.getTargetValue());
    resetSliders();
}

void QoXyEngine::updateDispSig()
{
    auto& display = modData.xy[(size_t) index];
    // Maps the ramp's −1..1 to 0..1: −1 gives 0, 0 gives 0.5. The two stores are independent, so a
    // reader may pair an X and a Y from different blocks.
    display.dispX.store (0.5f * xRamp.getCurrentValue() + 0.5f, std::memory_order_relaxed);
    display.dispY.store (0.5f * yRamp.getCurrentValue() + 0.5f, std::memory_order_relaxed);
}

void QoXyEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& settings = modData.xy[(size_t) index];
    const auto blockLength = (int) context.getInputBlock().getNumSamples();
    auto out = beginOutput (settings.power, blockLength);
    if (out.getNumChannels() < 2 || out.getNumSamples() == 0)
        return;

    writeAxis (xRamp, settings.x, out.getSingleChannelBlock (0), blockLength);
    writeAxis (yRamp, settings.y, out.getSingleChannelBlock (1), blockLength);
    applyCtrlSeqGate (settings.gateTrack, blockLength);
}

void QoXyEngine::writeAxis (Ramp& axis, const MyParam<float>& control, juce::dsp::AudioBlock<float> out,
                            int blockLength) noexcept
{
    // Modulation is read once per block, giving one target per block. A control of 0.5 plus 0.25
    // gives position 0.75, target 0.5 and, once the ramp settles, 0.25 in the channel.
    const auto position = control.value + getModAmount (control, blockLength, controlCurve);
    axis.setTargetValue (2.0f * juce::jlimit (minControl, maxControl, position) - 1.0f);

    // −1..1 on the pad, halved into the channel.
    out.fill (0.5f);
    // Multiplying advances the ramp by the samples written, so the next block continues where this
    // one ended.
    out.multiplyBy (axis);
}
