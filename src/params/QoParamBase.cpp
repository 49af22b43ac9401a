#include "params/QoParamBase.h"

#include "params/QoStateTreeDefaults.h"

QoParamBase::QoParamBase (juce::AudioProcessor& processor)
    : apvts (processor, &undoManager, rootTagText, makeParameterLayout())
{
}

QoParamBase::~QoParamBase() = default;

juce::AudioProcessorValueTreeState::ParameterLayout QoParamBase::makeParameterLayout()
{
    paramProfile.makeMyParamProfiles();
    const auto& p = paramProfile;

    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");
    for (int i = 0; i < QoVorbel4_ParamProfile::numParams; ++i)
    {
        const auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                                    .withStringFromValueFunction (p.paramTextFuncs[(size_t) i])
                                    .withDiscrete (p.discreteList.contains (i))
                                    .withAutomatable (! p.nonAutomatableList.contains (i))
                                    .withLabel (p.paramLabels[i]);

        // The host ID is the hash of the string ID; hosts key automation on it.
        group->addChild (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
            juce::ParameterID (p.paramIds[i], p.versionHints[i]),
            p.paramNames[i],
            p.paramRanges[i],
            p.paramDefaults[i],
            attributes));
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::move (group));
    return layout;
}

void QoParamBase::timerCallback (int) {}

void QoParamBase::initUnitParams (int, int) {}

void QoParamBase::preparePlugin()
{
    constexpr auto numParams = QoVorbel4_ParamProfile::numParams;

    for (int i = 0; i < numParams; ++i)
    {
        const auto& id = paramProfile.paramIds[i];
        apvts.addParameterListener (id, this);
        rawValues[(size_t) i] = apvts.getRawParameterValue (id);
        parameterChanged (id, paramProfile.paramDefaults[i]);
    }

    // Built without an undo manager and before any data model listens: start-up is not an edit.
    maintree = QoStateTreeDefaults::makeMaintree();
    filtermain = QoStateTreeDefaults::makeFiltermain();
    modmain = QoStateTreeDefaults::makeModmain();
    fxmain = QoStateTreeDefaults::makeFxmain();
    trigseq = QoStateTreeDefaults::makeTrigseq();
    trigseq.appendChild (juce::ValueTree ("probptrn"), nullptr);
}

void QoParamBase::setValueToValueTree (int index, float value)
{
    auto* parameter = apvts.getParameter (paramIDs[index]);
    if (parameter == nullptr)
        return;

    parameter->setValueNotifyingHost (parameter->getNormalisableRange().convertTo0to1 (value));
}

void QoParamBase::setValueWithoutUndo (int index, float value)
{
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (apvts.getParameter (paramIDs[index]));
    if (parameter == nullptr)
        return;

    // The parameter state's node moves the parameter and tells the host; its later flush then
    // finds the node up to date and records nothing. Until the first flush there is no node, and
    // that flush writes without undo.
    auto node = apvts.state.getChildWithProperty ("id", paramIDs[index]);
    if (node.isValid())
        node.setProperty ("value", parameter->getNormalisableRange().snapToLegalValue (value), nullptr);
    else
        setValueToValueTree (index, value);
}

void QoParamBase::getValueFromValueTree (float& value, int index) const
{
    if (! juce::isPositiveAndBelow (index, QoVorbel4_ParamProfile::numParams))
        return;

    if (const auto* raw = rawValues[(size_t) index])
        value = raw->load();
}

void QoParamBase::syncValueTreeNotifyListeners (const juce::ValueTree& source, juce::ValueTree& destination)
{
    if (! source.isValid() || ! destination.isValid())
        return;

    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        // Only what the live tree already has; without an undo manager the framework replaces a
        // value unless it is equal in type and value, and notifies up to the root.
        if (destination.hasProperty (name))
            destination.setProperty (name, source[name], nullptr);
    }

    for (const auto& sourceChild : source)
    {
        auto destinationChild = destination.getChildWithName (sourceChild.getType());
        if (destinationChild.isValid())
            syncValueTreeNotifyListeners (sourceChild, destinationChild);
    }
}

void QoParamBase::updateUndoRedoValues()
{
    canUndo = undoManager.canUndo();
    canRedo = undoManager.canRedo();
}
