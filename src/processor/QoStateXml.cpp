#include "processor/QoStateXml.h"

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "params/QoParamBase.h"
#include "processor/PluginSettingState.h"
#include "processor/QoStateBlob.h"

#include <cmath>

// Named rather than anonymous so these helpers cannot collide with others in a unity build.
namespace stateXmlHelpers
{
constexpr const char* lockProperty = "lock";
constexpr const char* presetNameProperty = "presetname";

/** The first child whose tag matches name regardless of case. */
const juce::XmlElement* findChild (const juce::XmlElement& parent, const char* name)
{
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

/** A number stored as text, read as the trees store it. */
float readTextNumber (const juce::var& value)
{
    return (float) value.toString().getDoubleValue();
}
} // namespace stateXmlHelpers

QoStateXml::QoStateXml (QoParamBase& paramBase,
                        PluginSettingState& settingState,
                        ModDataHandler& modDataHandler,
                        FxDataHandler& fxDataHandler,
                        GateCtrlSeqData& gateCtrlSeqData,
                        std::function<void()> fadeRequest)
    : params (paramBase),
      settings (settingState),
      modData (modDataHandler),
      fxData (fxDataHandler),
      ctrlSeqData (gateCtrlSeqData),
      raiseFadeRequest (std::move (fadeRequest))
{
}

double QoStateXml::versionNumber()
{
    juce::StringArray parts;
    parts.addTokens (juce::String (QO_VERSION_MAJOR) + "." + juce::String (QO_VERSION_MINOR) + "."
                         + juce::String (QO_VERSION_PATCH),
                     ".", "\"");

    const auto patchDigits = juce::jmax (1, parts[2].length());
    return parts[0].getDoubleValue() + parts[1].getDoubleValue() * 0.1
           + parts[2].getDoubleValue() / std::pow (10.0, patchDigits + 1);
}

void QoStateXml::getStateInformation (juce::MemoryBlock& block)
{
    juce::XmlElement root (params.rootTag);
    saveStateToXML (root, {});
    QoStateBlob::write (root, block);
}

void QoStateXml::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto document = QoStateBlob::read (data, sizeInBytes))
        loadStateFromXML (document.get(), false, {});
}

void QoStateXml::saveStateToXML (juce::XmlElement& root, juce::String)
{
    // The double overload writes the framework's shortest round-trip text ("1.15", "1.0", "0.5").
    root.setAttribute ("pluginVersion", versionNumber());
    root.setAttribute ("presetName", settings.presetName.toString());

    const auto numParams = juce::jmin (params.paramIDs.size(), QoVorbel4_ParamProfile::numParams);
    for (int i = 0; i < numParams; ++i)
    {
        auto value = 0.0f;
        params.getValueFromValueTree (value, i);
        root.setAttribute (params.paramIDs[i], (double) value);
    }

    for (const auto* tree : { &params.maintree, &params.filtermain, &params.modmain, &params.fxmain, &params.trigseq })
        if (tree->isValid())
            root.addChildElement (tree->createXml().release());
}

bool QoStateXml::readsAsFiniteNumber (const juce::String& text)
{
    auto p = text.trim().getCharPointer();
    if (p.isEmpty())
        return false;

    const auto start = p;
    const auto value = juce::CharacterFunctions::readDoubleValue (p);
    if (p == start || ! p.isEmpty())
        return false; // no number at all, or text after it

    return std::isfinite (value) && std::isfinite ((float) value);
}

bool QoStateXml::isAcceptable (const juce::XmlElement& document) const
{
    if (! document.getTagName().equalsIgnoreCase (params.rootTag))
        return false;

    const auto numParams = juce::jmin (params.paramIDs.size(), QoVorbel4_ParamProfile::numParams);
    for (int i = 0; i < numParams; ++i)
    {
        const auto& id = params.paramIDs[i];
        if (document.hasAttribute (id) && ! readsAsFiniteNumber (document.getStringAttribute (id)))
            return false;
    }

    return true;
}

void QoStateXml::loadStateFromXML (juce::XmlElement* document, bool, juce::String presetName)
{
    // Everything is checked before anything changes, so a damaged document cannot leave a
    // half-applied state, an emptied undo history or a lost first-load lock behind.
    if (document == nullptr || ! isAcceptable (*document))
        return;

    params.stopTimer (undoRefreshTimer);

    if (raiseFadeRequest != nullptr)
        raiseFadeRequest();

    // A document holding exactly the state the plug-in already has is a host handing back what
    // it just saved (JUCE's LV2 host does so whenever it re-creates the instance for a new
    // rate): it is not the project's own state, so the first real load still takes the lock.
    const auto takesFirstLoad = ! holdsCurrentState (*document);

    applyDocument (*document, presetName);
    finishLoad (takesFirstLoad);
}

bool QoStateXml::holdsCurrentState (const juce::XmlElement& document)
{
    juce::XmlElement current (params.rootTag);
    saveStateToXML (current, {});
    return document.isEquivalentTo (&current, true);
}

void QoStateXml::applyDocument (const juce::XmlElement& document, const juce::String& presetName)
{
    const auto version = (float) document.getStringAttribute ("pluginVersion").getDoubleValue();

    // Read once, before anything changes: the lock decides which parameters this load may set.
    const auto lockBefore = params.maintree.getProperty (stateXmlHelpers::lockProperty);
    const auto masterLocked = stateXmlHelpers::readTextNumber (lockBefore) != 0.0f;

    loadParameters (document, masterLocked);

    if (const auto* child = stateXmlHelpers::findChild (document, "maintree"))
    {
        const auto loaded = juce::ValueTree::fromXml (*child);
        if (loaded.isValid())
            params.maintree.copyPropertiesAndChildrenFrom (loaded, nullptr);

        // Only the first load after construction takes the lock from the document.
        if (! settings.firstStateLoad)
            params.maintree.setProperty (stateXmlHelpers::lockProperty, lockBefore, nullptr);
    }

    if (const auto* child = stateXmlHelpers::findChild (document, "filtermain"))
    {
        // The tree keeps copies of a few host parameters (the resonator bank's four shared
        // knobs) that nothing but a load writes, since their knobs set the host parameters. The
        // parameters loaded above are the settings: a stale copy must not overwrite them.
        auto loaded = juce::ValueTree::fromXml (*child);
        for (const auto& id : params.paramIDs)
            loaded.removeProperty (id, nullptr);

        QoParamBase::syncValueTreeNotifyListeners (loaded, params.filtermain);

        if (presetName.isNotEmpty())
            params.filtermain.setProperty (stateXmlHelpers::presetNameProperty, presetName, nullptr);
    }

    if (const auto* child = stateXmlHelpers::findChild (document, "modmain"))
    {
        const auto loaded = juce::ValueTree::fromXml (*child);
        if (loaded.isValid())
        {
            for (int i = params.modmain.getNumChildren(); --i >= 0;)
                params.modmain.removeChild (i, nullptr);

            params.modmain.copyPropertiesAndChildrenFrom (loaded, nullptr);
            modData.loadStatesFromVt (loaded);
            modData.loadShaperPointsFromVt (loaded);
        }
    }

    if (const auto* child = stateXmlHelpers::findChild (document, "fxmain"))
    {
        const auto loaded = juce::ValueTree::fromXml (*child);
        if (loaded.isValid())
        {
            for (int i = params.fxmain.getNumChildren(); --i >= 0;)
                params.fxmain.removeChild (i, nullptr);

            params.fxmain.copyPropertiesAndChildrenFrom (loaded, nullptr);

            if ((double) version < firstUnconvertedVersion)
                convertPre102Delays (params.fxmain);

            fxData.loadStatesFromVt (params.fxmain);
        }
    }

    if (const auto* child = stateXmlHelpers::findChild (document, "trigseq"))
    {
        const auto loaded = juce::ValueTree::fromXml (*child);
        if (loaded.isValid())
        {
            params.trigseq.copyPropertiesAndChildrenFrom (loaded, nullptr);
            // Rebuilt now rather than by a timer: an offline render may start before the
            // message loop turns again.
            ctrlSeqData.recallAllPatternData();
        }
    }
}

void QoStateXml::loadParameters (const juce::XmlElement& document, bool masterLocked)
{
    const auto numParams = juce::jmin (params.paramIDs.size(), QoVorbel4_ParamProfile::numParams);

    for (int i = 0; i < numParams; ++i)
    {
        if (masterLocked && std::find (lockedParamIndices.begin(), lockedParamIndices.end(), i) != lockedParamIndices.end())
            continue;

        const auto& id = params.paramIDs[i];
        const auto value = document.hasAttribute (id) ? document.getStringAttribute (id).getDoubleValue()
                                                      : (double) params.paramProfile.paramDefaults[i];
        params.setValueToValueTree (i, (float) value);
    }
}

void QoStateXml::finishLoad (bool takesFirstLoad)
{
    if (takesFirstLoad)
        settings.firstStateLoad = false;
    params.startTimer (presetChangedTimer, presetChangedDelayMs);
    params.undoManager.clearUndoHistory();
    params.canUndo = 0;
    params.canRedo = 0;
    params.startTimer (clearUndoTimer, clearUndoDelayMs);
    params.startTimer (undoRefreshTimer, undoRefreshIntervalMs);
}

void QoStateXml::convertPre102Delays (juce::ValueTree& fxTree)
{
    for (const auto* head : convertedDelayHeads)
    {
        auto unit = fxTree.getChildWithName (head);
        if (! unit.isValid())
            continue;

        const juce::String h (head);
        const auto switchName = h + "h0";
        const auto switchValue = unit.hasProperty (switchName) ? stateXmlHelpers::readTextNumber (unit[switchName]) : 1.0f;
        if (switchValue > 0.5f)
            continue;

        for (int n = 1; n <= 4; ++n)
        {
            const auto from = h + "k" + juce::String (n);
            unit.setProperty (h + "j" + juce::String (n), unit.hasProperty (from) ? unit[from] : juce::var (0.0), nullptr);
        }
    }
}

juce::XmlElement QoStateXml::getXmlStateForSaveingPreset (juce::String unused)
{
    juce::XmlElement root (params.rootTag);
    saveStateToXML (root, unused);
    return root;
}

void QoStateXml::setPresetName (juce::String name)
{
    if (name.isNotEmpty())
        params.filtermain.setProperty (stateXmlHelpers::presetNameProperty, name, nullptr);
}
