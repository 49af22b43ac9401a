/*
 * Runs the filter section: the input is gated, copied to the mixer's dry path, filtered in place
 * by the running engine, passed through the output stage and mixed with the dry copy. The engines
 * are built up front and prepared together; process() then follows the stored type by moving a raw
 * pointer between them. Whenever the engine changes, the dry path, the gate copy and the reported
 * latency take on its delay together. prepare() must come before process(), which otherwise leaves
 * the block untouched.
 */
#include "engine/filter/Filter_EngineHandler.h"

#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"

#include <algorithm>

Filter_EngineHandler::Filter_EngineHandler (FilterEngineData& filterDataToUse, FxDataHandler& fxDataToUse,
                                            ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (unitId, fxDataToUse, modDataToUse, seqDataToUse),
      filterData (filterDataToUse),
      amp (filterDataToUse)
{
    mixer.setMixingRule ((int) juce::dsp::DryWetMixingRule::squareRoot3dB);

    for (int type = 0; type < Filter_EngineFactory::numTypes; ++type)
        engines[(size_t) type] = Filter_EngineFactory::make (type, { filterData, modData, fxData, seqData, svfDisplay, resoDisplay,
                                                                     dualDisplay, formantDisplay, resonatorDisplay });
}

// The id is not stored: a value other than unitId trips an assertion in debug builds and changes
// nothing else.
Filter_EngineHandler::Filter_EngineHandler (FxId id, const QoFxUnitDeps& deps)
    : Filter_EngineHandler (deps.filterData, deps.fxData, deps.modData, deps.seqData)
{
    jassertquiet (id == unitId);
}

// Members are destroyed in reverse order of declaration, so the engines go before the displays
// they hold references to. Keep the displays declared above the engines.
Filter_EngineHandler::~Filter_EngineHandler() = default;

// Ownership stays with the section. The -1 that stands for "not prepared" is out of range and
// gives null.
Filter_EngineBase* Filter_EngineHandler::getEngine (int type) const noexcept
{
    return juce::isPositiveAndBelow (type, Filter_EngineFactory::numTypes) ? engines[(size_t) type].get() : nullptr;
}

void Filter_EngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    // Comes first because the steps below read the member spec, not newSpec.
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();

    for (auto& engine : engines)
        if (engine != nullptr)
            engine->prepare (spec);
    prepared = true;

    amp.prepare (spec);
    dryStore.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    // The block refers to dryStore's memory without owning it, so it has to be handed over again
    // after each setSize(), which may move that memory.
    mixer.setDryBlock (juce::dsp::AudioBlock<float> (dryStore));
    mixer.prepare (spec);
    gateCopyDelay.prepare (spec);

    // The first block runs the stored type, freshly started.
    runningType = -1;
    runningEngine = nullptr;
    // As -1 matches no valid type, this switches and restarts even when the stored type is the one
    // that ran before.
    followFilterType();
    reset();
}

int Filter_EngineHandler::getComingLatency() const
{
    const auto type = filterData.filterType;
    // followFilterType() ignores a type out of range, so the latency in force is the right answer
    // for it.
    if (! prepared || ! juce::isPositiveAndBelow (type, Filter_EngineFactory::numTypes))
        return getNumLatency();
    return engineLatency (engines[(size_t) type].get());
}

int Filter_EngineHandler::engineLatency (const Filter_EngineBase* engine) noexcept
{
    // Held to the maximum the mixer and the gate copy were built for: an engine reporting 200
    // samples counts as 128.
    return engine != nullptr ? std::clamp (engine->getLatencySamp(), 0, maxLatency) : 0;
}

void Filter_EngineHandler::followFilterType() noexcept
{
    const auto type = filterData.filterType;
    if (type == runningType.load (std::memory_order_relaxed) || ! juce::isPositiveAndBelow (type, Filter_EngineFactory::numTypes))
        return;

    runningEngine = engines[(size_t) type].get();
    if (runningEngine != nullptr)
        runningEngine->restart();

    const auto delay = engineLatency (runningEngine);
    mixer.setWetLatency ((float) delay);
    gateCopyDelay.setDelay ((float) delay);
    // Stored before the type, so a thread that reads the new type with acquire order also sees the
    // latency belonging to it.
    latency.store (delay, std::memory_order_release);
    runningType.store (type, std::memory_order_release);
}

void Filter_EngineHandler::reset()
{
    QoFxEngineBase::reset();
    // The other engines need nothing here, since followFilterType() restarts an engine when it
    // becomes the running one.
    if (runningEngine != nullptr)
        runningEngine->reset();
    amp.reset();
    mixer.reset();
}

void Filter_EngineHandler::setModSigBlk (juce::dsp::AudioBlock<float>& block)
{
    QoFxEngineBase::setModSigBlk (block);
    amp.setModSigBlk (block);
    // Idle engines take the block too, because a later type switch does not hand it over.
    for (auto& engine : engines)
        if (engine != nullptr)
            engine->setModSigBlk (block);
}

void Filter_EngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    const auto channels = std::min (block.getNumChannels(), (size_t) spec.numChannels);
    const auto maxBlock = (size_t) spec.maximumBlockSize;
    // A maximum block of 0 has to stop here: the loop below advances by maxBlock and would not
    // end.
    if (! prepared || channels == 0 || maxBlock == 0 || context.isBypassed)
        return;

    // Runs before the clearing loop, so that an engine just switched to counts as running and is
    // left out of it.
    followFilterType();

    // The engines a switch has left clear their memory ahead a share per block, so that a switch
    // back does not clear it all in one block.
    const auto n = block.getNumSamples();
    for (auto& engine : engines)
        if (engine != nullptr && engine.get() != runningEngine)
            engine->clearAhead ((int) n);

    // Blocks longer than prepared for run in pieces the mixer and the engine can hold.
    block = block.getSubsetChannelBlock (0, channels);
    // With 512 prepared, a block of 1200 samples runs as 512, 512 and 176.
    for (size_t start = 0; start < n; start += maxBlock)
        processChunk (block.getSubBlock (start, std::min (maxBlock, n - start)));
}

void Filter_EngineHandler::processChunk (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = (int) block.getNumSamples();
    const auto powerOn = filterData.filterPower;

    const auto mix = filterData.filterMix.value + getModAmount (filterData.filterMix, n, 0);
    // With the power off the wet share is 0, yet the engine below still runs and keeps its state
    // moving.
    mixer.setWetMixProportion (powerOn ? juce::jlimit (minWetWhilePowered, 1.0f, mix) : 0.0f);

    // Gated by the track, or bypassed while the power is off: the input fades out of the
    // section and a copy of it, delayed like the filtered signal, fades in around it.
    const auto gated = beginGate (block, fxData.mainFilterTrack, GatePower::bypassedWhileOff, powerOn);
    const auto addCopy = delayGateCopy (gateCopyDelay, block, gated, true);

    // Taken after the gate and before the engine: both paths then carry the gated input, and the
    // engine overwrites the block in place.
    mixer.pushDrySamples (block);
    const juce::dsp::ProcessContextReplacing<float> wet (block);
    if (runningEngine != nullptr)
        runningEngine->process (wet);
    amp.process (wet);
    mixer.mixWetSamples (block);

    // Joins last, so the copy passes around the engine, the output stage and the mix.
    if (addCopy)
        endGate (block);
}
