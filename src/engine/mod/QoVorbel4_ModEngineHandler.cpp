/*
 * Runs the modulator engines once per audio block and keeps the shared signal block in a known
 * state between passes. The rack builds engines through buildEngine() and supplies the chain;
 * process() then zeroes the channels, or holds their previous values before the engines write. Two
 * bit masks carry over from block to block which channels may vary along their length and which
 * may be non-zero. A bit wrongly left clear would leave stale samples in place, so new memory or a
 * restart sets both masks full.
 */
#include "engine/mod/QoVorbel4_ModEngineHandler.h"

#include "dsp/QoVectorOps.h"
#include "model/mod/ModDataHandler.h"

#include <algorithm>

namespace
{
/** Whether the mask names the channel; channels beyond the ModIds are never tracked, so they
    always count. */
bool holdsChannel (std::uint64_t mask, size_t channel) noexcept
{
    // The range test comes first because shifting a 64-bit value by 64 or more is undefined.
    return channel >= (size_t) modids::count || ((mask >> channel) & 1u) != 0;
}
} // namespace

// The builder captures this and reads modBlock, modData and seqData, which are initialised after
// the rack, so it may run only once construction is complete.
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

    // The view may have been set before this engine existed; setModSigBlk() reaches just the
    // engines the rack holds at that moment.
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
    forgetChannelContents();
    rack.forEachUnit ([] (QoModEngineBase& engine) { engine.reset(); });
}

void QoVorbel4_ModEngineHandler::setModSigBlk (const juce::dsp::AudioBlock<float>& block)
{
    modBlock = block;
    forgetChannelContents();
    rack.forEachUnit ([this] (QoModEngineBase& engine) { engine.setModSigBlk (modBlock); });
}

bool QoVorbel4_ModEngineHandler::syncToRackOrder()
{
    // Lowered before the order is read, so a change signalled after the read raises the flag again
    // instead of being lost.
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
        // lastBlockSize keeps its old value here; with the uneven bits cleared, the first hold
        // after power returns skips the tracked channels.
        clearChannels();
        return;
    }

    const auto previousLength = modData.lastBlockSize;
    modData.lastBlockSize = (int) context.getInputBlock().getNumSamples();
    if (previousLength >= 1)
        holdChannels (previousLength);

    ChannelMask written = 0;
    for (auto* engine : rack.chain())
    {
        engine->process (context);
        // Clipping to the ModIds keeps the shift in range. An output range of 32 to 34, end
        // excluded, sets bits 32 and 33.
        const auto outputs = engine->getOutputChannels().getIntersectionWith ({ 0, modids::count });
        for (auto ch = outputs.getStart(); ch < outputs.getEnd(); ++ch)
            written |= ChannelMask (1) << ch;
    }
    unevenChannels |= written;
    nonZeroChannels |= written;

    for (auto* engine : rack.chain())
        engine->updateDispSig();
}

void QoVorbel4_ModEngineHandler::holdChannels (int previousLength) noexcept
{
    // After a full-length block the second-to-last sample is held (L − 2, not L − 1).
    const auto length = (int) modBlock.getNumSamples();
    // With 512 samples in both blocks this gives min (511, 510) = 510; after a short block of 100
    // it gives 99. A one-sample view gives −1, and the return leaves the uneven bits set for a
    // later hold.
    const auto held = std::min (previousLength - 1, length - 2);
    if (held < 0)
        return;

    for (size_t ch = 0; ch < modBlock.getNumChannels(); ++ch)
    {
        if (! holdsChannel (unevenChannels, ch))
            continue;
        auto* samples = modBlock.getChannelPointer (ch);
        qoVec::vfill (samples[held], samples, length);
    }
    // The channels are flat now but may sit at a non-zero value, so nonZeroChannels is left alone.
    unevenChannels = 0;
}

void QoVorbel4_ModEngineHandler::clearChannels() noexcept
{
    for (size_t ch = 0; ch < modBlock.getNumChannels(); ++ch)
        if (holdsChannel (nonZeroChannels, ch))
            qoVec::vclr (modBlock.getChannelPointer (ch), (int) modBlock.getNumSamples());
    nonZeroChannels = 0;
    unevenChannels = 0;
}

void QoVorbel4_ModEngineHandler::forgetChannelContents() noexcept
{
    unevenChannels = everyChannel;
    nonZeroChannels = everyChannel;
}

// Unlike prepare(), this walks the running chain, because it may be called on the audio thread.
void QoVorbel4_ModEngineHandler::reset()
{
    modData.lastBlockSize = 0;
    forgetChannelContents();
    for (auto* engine : rack.chain())
        engine->reset();
}

void QoVorbel4_ModEngineHandler::loopBackToStart() noexcept
{
    for (auto* engine : rack.chain())
        engine->loopBackToStart();
}
