#include "engine/fx/QoVorbel4_FxEngineHandler.h"

#include "dsp/QoVectorOps.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"

void QoVorbel4_FxEngineHandler::ScratchBlock::allocate (size_t channels, size_t samples)
{
    block = juce::dsp::AudioBlock<float> (memory, channels, samples);
    block.clear();
}

QoVorbel4_FxEngineHandler::QoVorbel4_FxEngineHandler (FilterEngineData& filterDataToUse, FxDataHandler& fxDataToUse,
                                                      ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse,
                                                      AudioFifo& scopeQueueToUse, QoFxUnitFactory factoryToUse)
    : factory (std::move (factoryToUse)),
      rack (numFxTypes, [this] (int id) { return addFxUnit (id); }),
      filterData (filterDataToUse),
      modData (modDataToUse),
      fxData (fxDataToUse),
      seqData (seqDataToUse),
      scopeQueue (scopeQueueToUse)
{
    rackMixer.setMixingRule ((int) juce::dsp::DryWetMixingRule::squareRoot3dB);
}

QoVorbel4_FxEngineHandler::~QoVorbel4_FxEngineHandler() = default;

void QoVorbel4_FxEngineHandler::lendBlocks (QoFxEngineBase& unit)
{
    unit.setModSigBlk (modBlock);
    unit.setDryBlk (dryScratch.block);
    unit.setScratchBlocks (workScratch.block, gateScratch.block);
}

std::unique_ptr<QoFxEngineBase> QoVorbel4_FxEngineHandler::addFxUnit (FxId id)
{
    auto unit = factory.create (id, { filterData, fxData, modData, seqData, scopeQueue });
    if (unit == nullptr)
        return nullptr;

    lendBlocks (*unit);
    // A unit built before the rack was prepared is prepared with the rack.
    if (rackPrepared)
        unit->prepare (spec);
    return unit;
}

void QoVorbel4_FxEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    rackPrepared = true;

    // The audio thread is not running: take the newest chain now, so that no unit it dropped
    // (retired, and so not lent the new scratch below) stays in the chain that reset() walks
    // while its blocks point into the freed scratch.
    rack.beginBlock();

    for (auto* scratch : { &dryScratch, &workScratch, &gateScratch, &rackDryScratch })
        scratch->allocate (spec.numChannels, spec.maximumBlockSize);

    rackMixer.prepare (spec);
    rackMixer.setDryBlock (rackDryScratch.block);
    rack.forEachUnit ([this] (QoFxEngineBase& unit) {
        lendBlocks (unit);
        unit.prepare (spec);
    });

    // The processor reports no latency while it prepares; the sum must reach the host again.
    latency.store (sumLatency (rack.getPublishedChain()), std::memory_order_release);
    latencyChanged.store (true, std::memory_order_release);
}

void QoVorbel4_FxEngineHandler::setModSigBlk (const juce::dsp::AudioBlock<float>& block)
{
    modBlock = block;
    rack.forEachUnit ([this] (QoFxEngineBase& unit) { unit.setModSigBlk (modBlock); });
}

bool QoVorbel4_FxEngineHandler::syncToRackOrder()
{
    fxData.rackChanged = false;
    const auto& order = fxData.getRackOrder();
    return rack.setOrder (order.begin(), order.size());
}

bool QoVorbel4_FxEngineHandler::syncUnits()
{
    auto handedOver = false;
    rack.forEachUnit ([&handedOver] (QoFxEngineBase& unit) { handedOver = unit.syncOwnParts() || handedOver; });
    return handedOver;
}

int QoVorbel4_FxEngineHandler::getComingLatency() const
{
    return sumLatency (rack.getPublishedChain(), &QoFxEngineBase::getComingLatency);
}

template <typename ChainType>
int QoVorbel4_FxEngineHandler::sumLatency (const ChainType& chain, int (QoFxEngineBase::*latencyOf)() const) noexcept
{
    int sum = 0;
    for (auto* unit : chain)
        sum += (unit->*latencyOf)();
    return sum;
}

void QoVorbel4_FxEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    rack.beginBlock();

    // Summed every block, not only when the chain changes: a unit's own latency can change too
    // (the filter section's when its type changes).
    const auto sum = sumLatency (rack.chain());
    if (sum != latency.load (std::memory_order_relaxed))
    {
        latency.store (sum, std::memory_order_release);
        latencyChanged.store (true, std::memory_order_release);
    }

    auto& block = context.getOutputBlock();
    rackMixer.setWetMixProportion (fxData.rackOn ? 1.0f : 0.0f);
    rackMixer.pushDrySamples (block);

    const auto& chain = rack.chain();
    if (! chain.empty())
    {
        // A unit is prepared before it is published; the check only keeps a rack that was never
        // prepared from running units that are not.
        for (auto* unit : chain)
            if (unit->prepared)
                unit->process (context);
        for (auto* unit : chain)
            if (unit->prepared)
                unit->updateDispSig();
    }

    rackMixer.mixWetSamples (block);
}

void QoVorbel4_FxEngineHandler::reset()
{
    modData.lastBlockSize = 0;
    for (size_t ch = 0; ch < modBlock.getNumChannels(); ++ch)
        qoVec::vclr (modBlock.getChannelPointer (ch), (int) modBlock.getNumSamples());

    for (auto* unit : rack.chain())
        unit->reset();
    rackMixer.reset();
}
