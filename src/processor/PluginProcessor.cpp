#include "processor/PluginProcessor.h"

#include "processor/MainFilterPresetState.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

QOVorbel4AudioProcessor::BusesProperties QOVorbel4AudioProcessor::makeBusesProperties()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::mono(), true);
}

QOVorbel4AudioProcessor::QOVorbel4AudioProcessor()
    : juce::AudioProcessor (makeBusesProperties()),
      QoParamBase (static_cast<juce::AudioProcessor&> (*this))
{
    mainEngine = std::make_unique<MainEngine> (filterEngineData, modDataHandler, fxDataHandler, gateCtrlSeqData,
                                              scopeFifo);
    ctrlSeqClock = std::make_unique<CtrlSeqClock> (mainEngine->ctrlSeqEngine, gateCtrlSeqData);

    // The defaults reach the data models through parameterChanged before the trees exist.
    preparePlugin();

    readSettingFile();

    // Bound only now, after the tree defaults preparePlugin wrote; each model then decodes its
    // whole tree once, so the engines start from the values a saved state restores.
    bindDataModels();
    // The stored FX order is built now, so the chain is ready for the first block.
    mainEngine->applyRackOrders();

    startTimer (startUpTimer, slowTimerMs);
    startTimer (changeMarkerTimer, slowTimerMs);
    startTimer (undoStateTimer, slowTimerMs);
    startTimer (rackApplyTimer, rackApplyTimerMs);

    // Built: the timers may fire from now on.
    releaseMessageThreadLock();
}

QOVorbel4AudioProcessor::~QOVorbel4AudioProcessor()
{
    // Held off the message thread until the first base, the lock's holder, is gone.
    acquireMessageThreadLock();

    // No callback may run once members start going.
    for (auto id : { polarityPollTimer, startUpTimer, rackOrderPollTimer, changeMarkerTimer, presetChangedTimer,
                     ctrlSeqDisplayTimer, clearUndoTimer, undoStateTimer, rackApplyTimer })
        stopTimer (id);
}

void QOVorbel4AudioProcessor::bindDataModels()
{
    filterEngineData.bindToTree (filtermain);
    modDataHandler.bindToTree (modmain);
    // Also parses the stored FX order, so the rack can be built before the first block.
    fxDataHandler.bindToFxTree (fxmain);
    gateCtrlSeqData.bindToTree (trigseq);

    // A model's own starting value of a tree-only setting can differ from the tree's default,
    // which is what the editor shows and a saved state restores: the tree's value is the
    // setting, so every model takes what its tree holds before the first block.
    QoDataModelBase* const models[] = { &filterEngineData, &modDataHandler, &fxDataHandler, &gateCtrlSeqData };
    for (auto* model : models)
        model->decodeBoundTree();
}

void QOVorbel4AudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // The first code point; an empty ID yields the terminating zero.
    switch (parameterID.getCharPointer()[0])
    {
        case 'S': gateCtrlSeqData.setParamVal (parameterID, newValue); break;
        case 'M': modDataHandler.handleMacroParams (parameterID, newValue); break;
        case 'A': filterEngineData.setParamVal (parameterID, newValue); break;
        default: break;
    }
}

void QOVorbel4AudioProcessor::toggleWakeValue (juce::Value& value)
{
    const auto current = std::atoi (value.toString().toRawUTF8());
    value = 1 - current;
}

void QOVorbel4AudioProcessor::timerCallback (int timerID)
{
    switch (timerID)
    {
        case polarityPollTimer:
            if (modDataHandler.bipolarChangedForGui.exchange (false))
                toggleWakeValue (modPolarityToggle);
            break;

        case startUpTimer:
            stopTimer (startUpTimer);
            toggleWakeValue (modPolarityToggle);
            startTimer (polarityPollTimer, pollTimerMs);
            startTimer (rackOrderPollTimer, pollTimerMs);
            break;

        case rackOrderPollTimer:
            copyModRackOrderIfChanged();
            break;

        case changeMarkerTimer:
            flipChangeMarkerIfModelChanged();
            break;

        case presetChangedTimer:
            stopTimer (presetChangedTimer);
            postCommandToEditor (presetChangedCommand);
            break;

        case ctrlSeqDisplayTimer:
            stopTimer (ctrlSeqDisplayTimer);
            postCommandToEditor (ctrlSeqDisplayCommand);
            break;

        case clearUndoTimer:
            stopTimer (clearUndoTimer);
            undoManager.clearUndoHistory();
            break;

        case undoStateTimer:
            updateUndoRedoValues();
            break;

        case rackApplyTimer:
            mainEngine->applyRackOrders();
            // Reported here, not from the audio thread: telling the host takes the processor's
            // listener lock and, in the VST3 wrapper, posts a message. The host hears the latency
            // of the chain the next block runs: a chain published since the last block (a state
            // load while the start-up gate holds the racks still) has not run yet.
            if (mainEngine->fxEngineHandler.takeLatencyChanged())
                reportLatency (mainEngine->getComingLatency());
            break;

        default:
            break;
    }
}

void QOVorbel4AudioProcessor::copyModRackOrderIfChanged()
{
    if (! modDataHandler.rackChangedForGui.exchange (false))
        return;

    // A foreign file may name slots outside 0..55; the editor's slots get valid ModIds only.
    const auto& order = modDataHandler.getRackOrder();
    modRackOrder.clear();
    std::copy_if (order.begin(), order.end(), std::back_inserter (modRackOrder),
                  [] (ModId id) { return juce::isPositiveAndBelow (id, modids::count); });

    toggleWakeValue (modRackToggle);
}

void QOVorbel4AudioProcessor::flipChangeMarkerIfModelChanged()
{
    // One model per tick at most; the flags after the first raised one wait for the next tick,
    // so the host hears of changes at most once a second.
    for (auto* model : std::array<QoDataModelBase*, 4> { &filterEngineData, &modDataHandler, &fxDataHandler, &gateCtrlSeqData })
    {
        if (model->paramChanged.exchange (false))
        {
            // A note to the host only: no step of the user's undo history.
            auto marker = 0.0f;
            getValueFromValueTree (marker, changeMarkerIndex);
            setValueWithoutUndo (changeMarkerIndex, 1.0f - marker);
            return;
        }
    }
}

void QOVorbel4AudioProcessor::postCommandToEditor (int commandId)
{
    // No editor: the command is dropped, not kept for one opened later.
    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (commandId);
}

const juce::String QOVorbel4AudioProcessor::getName() const { return "QO-Vorbel4"; }

double QOVorbel4AudioProcessor::getTailLengthSeconds() const { return std::numeric_limits<double>::infinity(); }
bool QOVorbel4AudioProcessor::acceptsMidi() const { return false; }
bool QOVorbel4AudioProcessor::producesMidi() const { return false; }
bool QOVorbel4AudioProcessor::isMidiEffect() const { return false; }
bool QOVorbel4AudioProcessor::hasEditor() const { return true; }

int QOVorbel4AudioProcessor::getNumPrograms() { return 1; }
int QOVorbel4AudioProcessor::getCurrentProgram() { return 0; }
void QOVorbel4AudioProcessor::setCurrentProgram (int) {}
const juce::String QOVorbel4AudioProcessor::getProgramName (int) { return {}; }
void QOVorbel4AudioProcessor::changeProgramName (int, const juce::String&) {}

void QOVorbel4AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateXml.getStateInformation (destData);
}

void QOVorbel4AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    stateXml.setStateInformation (data, sizeInBytes);
    applyLoadedState();
}

void QOVorbel4AudioProcessor::applyLoadedState()
{
    // Hosts may render offline right after a load, without turning the message loop: the racks
    // are rebuilt here rather than by the next tick of the rack timer.
    // The host is told the latency the loaded state runs with before its first block, for the
    // same reason (the rack timer only reports what the audio thread has already run).
    if (mainEngine != nullptr)
    {
        mainEngine->applyRackOrders();
        reportLatency (mainEngine->getComingLatency());
    }
}

void QOVorbel4AudioProcessor::saveStateToXML (juce::XmlElement& root, juce::String unused) { stateXml.saveStateToXML (root, unused); }

void QOVorbel4AudioProcessor::loadStateFromXML (juce::XmlElement* document, bool unusedFlag, juce::String nameToSet)
{
    stateXml.loadStateFromXML (document, unusedFlag, nameToSet);
    applyLoadedState();
}

juce::XmlElement QOVorbel4AudioProcessor::getXmlStateForSaveingPreset (juce::String unused)
{
    return stateXml.getXmlStateForSaveingPreset (unused);
}

void QOVorbel4AudioProcessor::getMainFilterStatesForSavingPreset (juce::ValueTree tree)
{
    MainFilterPresetState::getMainFilterStatesForSavingPreset (filterEngineData, tree);
}

void QOVorbel4AudioProcessor::setPresetName (juce::String name) { stateXml.setPresetName (name); }

bool QOVorbel4AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only channel counts matter; the side-chain and any further bus may be anything.
    const auto mainIn = layouts.inputBuses.isEmpty() ? 0 : layouts.getMainInputChannels();
    if (mainIn > 2)
        return false;
    if (layouts.outputBuses.isEmpty())
        return false;
    if (layouts.getMainOutputChannels() != 2)
        return false;
    return mainIn >= 1;
}
