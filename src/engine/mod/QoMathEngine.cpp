/*
 * Combines up to three modulation channels into one. The first source, scaled by its level, starts
 * the result in the output channel; join then folds the second and third into it in place, and the
 * sum is clipped, smoothed, scaled and gated. Only the smoother keeps state between blocks, so
 * reset has little more to clear.
 */
#include "engine/mod/QoMathEngine.h"

#include "dsp/QoVectorOps.h"
#include "model/mod/ModDataHandler.h"

namespace
{
enum Operator
{
    add = 0,
    subtract = 1,
    multiply = 2
};

/** out := out (op) level × source, for n samples; an unknown operator leaves out as it is. */
void join (float* out, const float* source, float level, int op, int n) noexcept
{
    switch (op)
    {
        case add:      juce::FloatVectorOperations::addWithMultiply (out, source, level, n); break;
        case subtract: juce::FloatVectorOperations::addWithMultiply (out, source, -level, n); break;
        case multiply:
            // The product takes in the whole result so far, without operator precedence: 0.5 add
            // 0.25 multiply 0.5, at levels of 1, gives 0.75 * 0.5 = 0.375.
            qoVec::vmul (out, source, out, n);
            qoVec::vsmul (out, level, out, n);
            break;
        default: break;
    }
}
} // namespace

QoMathEngine::QoMathEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse)
{
}

void QoMathEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    smoother.prepare (newSpec.sampleRate);
    prepareSliders();
    reset();
}

void QoMathEngine::reset()
{
    smoother.reset();
    resetSliders();
}

const float* QoMathEngine::sourceChannel (int source) const noexcept
{
    // Source numbers start at 1 and channels at 0, so source 1 reads channel 0. Checking against
    // the current channel count keeps a stored number from pointing outside the block.
    if (source < 1 || source > (int) modBlock.getNumChannels())
        return nullptr;
    return modBlock.getChannelPointer ((size_t) (source - 1));
}

void QoMathEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& settings = modData.math[(size_t) index];
    const auto blockLength = (int) context.getInputBlock().getNumSamples();
    auto block = beginOutput (settings.power, blockLength);
    const auto n = (int) block.getNumSamples();
    if (n == 0)
        return;

    auto* out = block.getChannelPointer (0);
    if (const auto* first = sourceChannel (settings.source1))
        qoVec::vsmul (first, settings.level1, out, n);
    else
        qoVec::vclr (out, n);

    // A missing source skips its operator as well; multiplying by none leaves the result unchanged
    // instead of silencing it.
    if (const auto* second = sourceChannel (settings.source2))
        join (out, second, settings.level2, settings.op2, n);
    if (const auto* third = sourceChannel (settings.source3))
        join (out, third, settings.level3, settings.op3, n);

    // Clipping before the smoother bounds what it takes in: 0.9 plus 0.8 enters as 1, not 1.7.
    qoVec::vclip (out, -1.0f, 1.0f, out, n);

    smoother.setAmount (juce::jlimit (minControl, maxControl, settings.smooth.value), sharedTable->lut18);
    smoother.process (out, n);

    // A level of 1 or more skips the multiplication, so this control can only reduce the output.
    if (settings.level.value < 1.0f)
        qoVec::vsmul (out, settings.level.value, out, n);

    applyCtrlSeqGate (settings.gateTrack, blockLength);
}
