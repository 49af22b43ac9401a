#include "engine/fx/QoVorbel4_MainEngine.h"

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"

MainEngine::MainEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                        FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse, AudioFifo& scopeQueue)
    : modEngineHandler (modDataToUse, seqDataToUse),
      fxEngineHandler (filterDataToUse, fxDataToUse, modDataToUse, seqDataToUse, scopeQueue),
      filterData (filterDataToUse),
      modData (modDataToUse),
      fxData (fxDataToUse),
      seqData (seqDataToUse)
{
    // Set before any ramp length is known, so both gains read 1 at once with no ramp running.
    inputGain.setGainLinear (1.0f);
    outputGain.setGainLinear (1.0f);
    masterMixer.setMixingRule ((int) juce::dsp::DryWetMixingRule::squareRoot3dB);
    masterMixer.setWetMixProportion (1.0f);
}

MainEngine::~MainEngine() = default;

void MainEngine::setModSigBlk (const juce::dsp::AudioBlock<float>& block)
{
    // Serialised with applyRackOrders, which lends the block to the units it builds.
    const std::lock_guard<std::mutex> serialised (rackSyncLock);
    modEngineHandler.setModSigBlk (block);
    fxEngineHandler.setModSigBlk (block);
}

void MainEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    // A host may prepare from its own thread while the rack timer syncs the racks on the message
    // thread: the two never run over the units at the same time.
    const std::lock_guard<std::mutex> serialised (rackSyncLock);
    spec = newSpec;
    modEngineHandler.prepare (spec);
    fxEngineHandler.prepare (spec);
    ctrlSeqEngine.prepare (spec);

    for (auto* gain : { &fadeGain, &inputGain, &outputGain })
    {
        gain->prepare (spec);
        gain->setRampDurationSeconds (gainRampSeconds);
    }

    masterDryStore.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    masterMixer.setDryBlock (juce::dsp::AudioBlock<float> (masterDryStore));
    masterMixer.prepare (spec);
    reset();
}

void MainEngine::reset()
{
    modEngineHandler.reset(); // also forgets the previous block length
    fxEngineHandler.reset();
    ctrlSeqEngine.reset();
    inputGain.reset();
    outputGain.reset();
    masterMixer.reset();
    jumpedBack = false;
    transportStopped = false;
}

bool MainEngine::applyRackOrders()
{
    const std::lock_guard<std::mutex> serialised (rackSyncLock);
    auto published = false;

    // Each sync lowers its model's flag; any sync frees the units the audio thread let go of.
    if (modData.rackChanged.load() || modEngineHandler.getNumRetiredEngines() > 0)
        published = modEngineHandler.syncToRackOrder() || published;

    if (fxData.rackChanged.load() || fxEngineHandler.getNumRetiredUnits() > 0)
        published = fxEngineHandler.syncToRackOrder() || published;

    // Units build their own parts here, off the audio thread (the filter section its engine).
    published = fxEngineHandler.syncUnits() || published;

    return published;
}

int MainEngine::getComingLatency()
{
    const std::lock_guard<std::mutex> serialised (rackSyncLock);
    return fxEngineHandler.getComingLatency();
}
