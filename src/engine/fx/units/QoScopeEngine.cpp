/*
 * Copies one channel of each powered, non-bypassed block into the scope queue and leaves the audio
 * untouched.
 */
#include "engine/fx/units/QoScopeEngine.h"

#include "dsp/AudioFifo.h"
#include "model/fx/FxDataHandler.h"

QoScopeEngine::QoScopeEngine (FxId id, const QoFxUnitDeps& deps)
    : QoFxEngineBase (id, deps.fxData, deps.modData, deps.seqData), scopeQueue (deps.scopeQueue)
{
}

void QoScopeEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepared = true;
}

void QoScopeEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& block = context.getInputBlock();
    const auto& record = fxData.scope;
    if (context.isBypassed || ! record.power || block.getNumChannels() == 0)
        return;

    // The second channel is used only if it exists: a source of 1 on a mono block falls back to
    // channel 0.
    const auto channel = block.getNumChannels() >= 2 && record.source >= 1 ? 1 : 0;
    scopeQueue.writeMono (block.getChannelPointer ((size_t) channel), (int) block.getNumSamples());
}
