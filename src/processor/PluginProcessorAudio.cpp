// The processor's audio path: preparation and the per-block road.
#include "processor/PluginProcessor.h"

#include "dsp/QoLimiter.h"
#include "dsp/QoVectorOps.h"
#include "engine/filter/Filter_EngineHandler.h"

namespace
{
constexpr float clipLimit = 20.0f;
constexpr float sidechainPairGain = 0.707f;
constexpr double loopEndMarginPpq = 0.05;

/** Master In and Out: dB = 24·v − 12 on a 0..1 control, silence at −100 dB and below. */
float masterGain (float v) noexcept
{
    const auto dB = 24.0f * v - 12.0f;
    return dB <= -100.0f ? 0.0f : juce::Decibels::decibelsToGain (dB, -100.0f);
}

/** A new target only when it differs beyond float rounding, so a steady knob starts no ramp. */
void setGainTarget (juce::dsp::Gain<float>& gain, float target) noexcept
{
    if (! juce::approximatelyEqual (gain.getGainLinear(), target))
        gain.setGainLinear (target);
}

/** Runs a gain unless it stands at exactly 1, where it would leave every sample as it is. */
void applyGain (juce::dsp::Gain<float>& gain, const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (gain.isSmoothing() || gain.getGainLinear() != 1.0f)
        gain.process (context);
}

/** Channel views over one heap allocation, channel data 16-byte aligned, zeroed. */
juce::dsp::AudioBlock<float> makeZeroedBlock (juce::HeapBlock<char>& memory, size_t channels, size_t samples)
{
    return juce::dsp::AudioBlock<float> (memory, channels, samples, 16).clear();
}
} // namespace

const int QOVorbel4AudioProcessor::maxRackLatency = Filter_EngineHandler::maxLatency + QoLimiter::maxLookAhead
                                                   + (numFxTypes - 2) * QoFxEngineBase::UnitMixer::maxWetLatency;

void QOVorbel4AudioProcessor::allocateScratch (int maximumBlockSize)
{
    const auto samples = (size_t) maximumBlockSize;
    scopeFifo.resize (maximumBlockSize + 1);
    modSigBlock = makeZeroedBlock (modSigMemory, (size_t) modids::count, samples);
    sidechainBlock = makeZeroedBlock (sidechainMemory, 1, samples);
    gateCtrlSeqData.sidechainBlock = sidechainBlock;
    passShares.assign (samples, 0.0f);
}

void QOVorbel4AudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    startUpSamplesLeft = juce::jmax (1, juce::roundToInt (sampleRate * startUpGateSeconds));
    const auto maxBlock = juce::jmax (1, maximumExpectedSamplesPerBlock);

    if (! juce::approximatelyEqual (processSpec.sampleRate, sampleRate) || (int) processSpec.maximumBlockSize != maxBlock)
    {
        processSpec.sampleRate = sampleRate;
        processSpec.maximumBlockSize = (juce::uint32) maxBlock;
        allocateScratch (maxBlock);
        alignedPass.prepare (sampleRate, (int) processSpec.numChannels, maxRackLatency);
        passShare.reset (sampleRate, QoAlignedPass::fadeSeconds);

        if (mainEngine != nullptr)
        {
            mainEngine->setModSigBlk (modSigBlock);
            mainEngine->prepare (processSpec);
        }
    }

    // The dry path is delayed by the rack's sum, so that is what the host must hear, after a
    // re-allocating preparation as much as after a rack change; a chain a state load published
    // before this preparation runs from the first block on.
    if (mainEngine != nullptr)
        reportLatency (mainEngine->getComingLatency());

    // Room for every channel of the host's buffer, side-chain included, for the racks to run on
    // while the host bypasses the plug-in.
    processScratchChannels = juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels());
    processScratch.setSize (processScratchChannels, maxBlock, false, false, true);

    // The host starts afresh: the pass holds no audio from before, and follows the latency just
    // reported from the first sample on.
    alignedPass.setDelay (reportedLatency.load (std::memory_order_relaxed));
    alignedPass.reset();
}

void QOVorbel4AudioProcessor::releaseResources() {}

void QOVorbel4AudioProcessor::reportLatency (int samples)
{
    reportedLatency.store (samples, std::memory_order_relaxed);
    setLatencySamples (samples);
}

void QOVorbel4AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runBlock (buffer, false);
}

void QOVorbel4AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runBlock (buffer, true);
}

void QOVorbel4AudioProcessor::runBlock (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    alignedPass.setDelay (reportedLatency.load (std::memory_order_relaxed));

    // The gate opens in the block in which 300 ms have passed; the block after it is processed,
    // switched to at once unless the host bypasses the plug-in then.
    if (const auto left = startUpSamplesLeft.load (std::memory_order_relaxed); left != 0)
    {
        if (left > 0)
            startUpSamplesLeft.store (juce::jmax (0, left - numSamples), std::memory_order_relaxed);
        passShare.setCurrentAndTargetValue (bypassed ? 1.0f : 0.0f);
        passOn (buffer, 0, numSamples);
        return;
    }
    if (numSamples < 1 || mainEngine == nullptr)
        return;

    passShare.setTargetValue (bypassed ? 1.0f : 0.0f);
    const auto passing = bypassed || passShare.isSmoothing();

    readTransport (numSamples);

    if (! passing)
        alignedPass.push (buffer.getArrayOfReadPointers(), passChannels (buffer), numSamples);

    // A host block longer than the prepared maximum runs in pieces the scratch blocks can hold;
    // each piece starts that much later in the song, for the modulators and the clock that
    // follow the host position.
    const auto maxChunk = (int) processSpec.maximumBlockSize;
    const auto blockPpq = gateCtrlSeqData.ppqPosition.load();
    const auto beatsPerSample = (double) gateCtrlSeqData.bpm.load() / (60.0 * processSpec.sampleRate);
    for (int start = 0; start < numSamples; start += maxChunk)
    {
        if (start > 0 && gateCtrlSeqData.isPlaying.load())
            gateCtrlSeqData.ppqPosition = blockPpq + start * beatsPerSample;
        const auto n = juce::jmin (maxChunk, numSamples - start);
        if (passing)
            processBesidePass (buffer, start, n);
        else
            processChunk (buffer, start, n);
    }
}

int QOVorbel4AudioProcessor::passChannels (const juce::AudioBuffer<float>& buffer) const noexcept
{
    return juce::jmin (getMainBusNumInputChannels(), getMainBusNumOutputChannels(), buffer.getNumChannels(),
                       (int) processSpec.numChannels);
}

void QOVorbel4AudioProcessor::passOn (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept
{
    const auto channels = passChannels (buffer);
    float* pieces[2] {};
    for (int ch = 0; ch < juce::jmin (channels, 2); ++ch)
        pieces[ch] = buffer.getWritePointer (ch, start);
    alignedPass.process (pieces, juce::jmin (channels, 2), numSamples);

    // Output channels without a main input of their own carry nothing (behind a mono input the
    // second one holds the side-chain).
    for (auto ch = channels; ch < juce::jmin (getMainBusNumOutputChannels(), buffer.getNumChannels()); ++ch)
        buffer.clear (ch, start, numSamples);
}

void QOVorbel4AudioProcessor::processBesidePass (juce::AudioBuffer<float>& buffer, int start, int numSamples)
{
    // The racks keep running on a copy of the input while the host bypasses the plug-in, so that
    // switching back finds them in step with the audio rather than holding what they heard
    // before the switch.
    const auto channels = juce::jmin (buffer.getNumChannels(), processScratchChannels);
    processScratch.setSize (channels, numSamples, false, false, true);
    for (int ch = 0; ch < channels; ++ch)
        processScratch.copyFrom (ch, 0, buffer, ch, start, numSamples);
    processChunk (processScratch, 0, numSamples);

    passOn (buffer, start, numSamples);
    if (! passShare.isSmoothing() && passShare.getCurrentValue() >= 1.0f)
        return;

    // The fade between the two, by the host's bypass switch (a fade that ends inside a long host
    // block leaves its rest to the processed side).
    for (int i = 0; i < numSamples; ++i)
        passShares[(size_t) i] = passShare.getNextValue();

    for (int ch = 0; ch < juce::jmin (getMainBusNumOutputChannels(), channels); ++ch)
    {
        auto* out = buffer.getWritePointer (ch, start);
        const auto* processed = processScratch.getReadPointer (ch);
        for (int i = 0; i < numSamples; ++i)
            out[i] = processed[i] + passShares[(size_t) i] * (out[i] - processed[i]);
    }
}

void QOVorbel4AudioProcessor::readTransport (int numSamples)
{
    auto& engine = *mainEngine;
    auto position = getPlayHead() != nullptr ? getPlayHead()->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();
    const auto isPlaying = position.hasValue() && position->getIsPlaying();

    if (isPlaying)
    {
        const auto ppq = position->getPpqPosition().orFallback (0.0);
        gateCtrlSeqData.ppqPosition = ppq;

        const auto loop = position->getLoopPoints().orFallback (juce::AudioPlayHead::LoopPoints {});
        const auto looping = position->getIsLooping() && loop.ppqStart <= ppq && ppq <= loop.ppqEnd;

        const auto bpm = (float) position->getBpm().orFallback (0.0);
        if (bpm != engine.lastBpm)
        {
            engine.lastBpm = bpm;
            filterEngineData.bpm = bpm;
            modDataHandler.hostBpm = bpm;
            fxDataHandler.setHostBpm (bpm);
            gateCtrlSeqData.bpm = bpm;
            gateCtrlSeqData.invBpm = 1.0f / juce::jmax (bpm, 10.0f);
        }

        if (engine.transportStopped)
            engine.reset();

        if (looping)
        {
            const auto samplesPerBeat = engine.spec.sampleRate / (juce::jmax (gateCtrlSeqData.bpm.load(), 10.0f) / 60.0);
            const auto endPpq = ppq + numSamples / samplesPerBeat;
            if (loop.ppqEnd - endPpq < loopEndMarginPpq)
                engine.loopEndNear = true;
            if (engine.loopEndNear && (ppq == loop.ppqStart || ppq - loop.ppqStart < 0.5 || engine.lastPpq >= ppq))
                engine.loopEndNear = false;
            if (engine.lastPpq > ppq)
                engine.jumpedBack = true;
            engine.lastPpq = ppq;
        }
    }
    else
    {
        engine.transportStopped = true;
    }

    if (engine.loopEndNear)
        modDataHandler.lastBlockSize = 0;

    if (engine.jumpedBack)
    {
        engine.modEngineHandler.loopBackToStart();
        engine.ctrlSeqEngine.reset();
        engine.jumpedBack = false;
    }

    gateCtrlSeqData.isPlaying = isPlaying;
}

void QOVorbel4AudioProcessor::copySidechain (const juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept
{
    auto* destination = sidechainBlock.getChannelPointer (0);
    const auto* bus = getBusCount (true) > 1 ? getBus (true, 1) : nullptr;
    const auto channels = bus != nullptr && bus->isEnabled() ? bus->getNumberOfChannels() : 0;
    const auto first = channels > 0 ? getChannelIndexInProcessBlockBuffer (true, 1, 0) : 0;

    // Without a side-chain (or a host buffer that lacks its channels) the block holds silence,
    // not whatever was connected before.
    if (channels < 1 || first + channels > buffer.getNumChannels())
    {
        qoVec::vclr (destination, numSamples);
        return;
    }

    juce::FloatVectorOperations::copy (destination, buffer.getReadPointer (first, start), numSamples);
    if (channels == 2)
    {
        qoVec::vadd (destination, buffer.getReadPointer (first + 1, start), destination, numSamples);
        qoVec::vsmul (destination, sidechainPairGain, destination, numSamples);
    }
}

void QOVorbel4AudioProcessor::processChunk (juce::AudioBuffer<float>& buffer, int start, int numSamples)
{
    auto& engine = *mainEngine;
    auto& fxRack = engine.fxEngineHandler;

    const auto mainChannels = (size_t) juce::jmin (getMainBusNumOutputChannels(), buffer.getNumChannels());
    auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, mainChannels)
                     .getSubBlock ((size_t) start, (size_t) numSamples);
    const juce::dsp::ProcessContextReplacing<float> context (block);

    copySidechain (buffer, start, numSamples);

    // Behind a mono main input the side-chain sits in the buffer's second channel, which is also
    // the right output: once read, it must not run through the racks as the right input.
    for (auto ch = (size_t) getMainBusNumInputChannels(); ch < mainChannels; ++ch)
        block.getSingleChannelBlock (ch).clear();

    setGainTarget (engine.inputGain, masterGain (filterEngineData.masterIn));
    setGainTarget (engine.outputGain, masterGain (filterEngineData.masterOut));
    engine.masterMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, filterEngineData.masterMix));
    engine.masterMixer.setWetLatency ((float) juce::jlimit (0, MainEngine::masterMixerMaxLatency, fxRack.getNumLatency()));
    fxDataHandler.ctrlSeqPower = gateCtrlSeqData.power.load();

    if (engine.fadeRequested.exchange (false))
        engine.fadeGain.setGainLinear (0.0f);
    if (! engine.fadeGain.isSmoothing() && engine.fadeGain.getGainLinear() <= 0.001f)
        engine.fadeGain.setGainLinear (1.0f);

    ctrlSeqClock->advance (numSamples);

    applyGain (engine.inputGain, context);
    engine.masterMixer.pushDrySamples (block);
    engine.modEngineHandler.process (context);
    fxRack.process (context);
    applyGain (engine.outputGain, context);
    engine.masterMixer.mixWetSamples (block);
    applyGain (engine.fadeGain, context);

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        qoVec::vclip (buffer.getReadPointer (ch, start), -clipLimit, clipLimit, buffer.getWritePointer (ch, start), numSamples);
}
