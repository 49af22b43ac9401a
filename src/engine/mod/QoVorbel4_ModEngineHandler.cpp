#include "engine/mod/QoVorbel4_ModEngineHandler.h"

#include "dsp/QoVectorOps.h"
#include "model/mod/ModDataHandler.h"

#include <algorithm>

QoVorbel4_ModEngineHandler::QoVorbel4_ModEngineHandler (ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse,
                                                        QoModEngineFactory factoryToUse)
    : factory (std::move (factoryToUse)),
      rack (modids::count, [this] (int id) { return buildEngine (id); }),
      modData (modDataToUse),
      seqData (seqDataToUse)
{
}

QoVorbel4_ModEngineHandler::~QoVorbel4_ModEngineHandler() = default;

std::unique_ptr<QoModEngineBase> QoVorbel4_ModEngineHandler::buildEngine (int id)
{
    auto engine = factory.create (id, modData, seqData);
    if (engine == nullptr)
        return nullptr;

    engine->setModSigBlk (modBlock);
    // An engine built before the rack was prepared is prepared with the rack.
    if (prepared)
        engine->prepare (spec);
    return engine;
}

void QoVorbel4_ModEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    prepared = true;
    rack.forEachUnit ([this] (QoModEngineBase& engine) { engine.prepare (spec); });

    // The audio thread is not running, so every engine the rack owns is reset, including those
    // it has not taken into its chain yet.
    modData.lastBlockSize = 0;
    rack.forEachUnit ([] (QoModEngineBase& engine) { engine.reset(); });
}

void QoVorbel4_ModEngineHandler::setModSigBlk (const juce::dsp::AudioBlock<float>& block)
{
    modBlock = block;
    rack.forEachUnit ([this] (QoModEngineBase& engine) { engine.setModSigBlk (modBlock); });
}

bool QoVorbel4_ModEngineHandler::syncToRackOrder()
{
    modData.rackChanged = false;
    const auto& order = modData.getRackOrder();
    return rack.setOrder (order.data(), (int) order.size());
}

void QoVorbel4_ModEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    rack.beginBlock();
    modData.refreshChannelBipolarIfChanged();

    if (! modData.rackPower)
    {
        for (size_t ch = 0; ch < modBlock.getNumChannels(); ++ch)
            qoVec::vclr (modBlock.getChannelPointer (ch), (int) modBlock.getNumSamples());
        return;
    }

    const auto previousLength = modData.lastBlockSize;
    modData.lastBlockSize = (int) context.getInputBlock().getNumSamples();
    if (previousLength >= 1)
        holdChannels (previousLength);

    for (auto* engine : rack.chain())
        engine->process (context);
    for (auto* engine : rack.chain())
        engine->updateDispSig();
}

void QoVorbel4_ModEngineHandler::holdChannels (int previousLength) noexcept
{
    // After a full-length block the second-to-last sample is held (L − 2, not L − 1).
    const auto length = (int) modBlock.getNumSamples();
    const auto held = std::min (previousLength - 1, length - 2);
    if (held < 0)
        return;

    for (size_t ch = 0; ch < modBlock.getNumChannels(); ++ch)
    {
        auto* samples = modBlock.getChannelPointer (ch);
        qoVec::vfill (samples[held], samples, length);
    }
}

void QoVorbel4_ModEngineHandler::reset()
{
    modData.lastBlockSize = 0;
    for (auto* engine : rack.chain())
        engine->reset();
}

void QoVorbel4_ModEngineHandler::loopBackToStart() noexcept
{
    for (auto* engine : rack.chain())
        engine->loopBackToStart();
}
