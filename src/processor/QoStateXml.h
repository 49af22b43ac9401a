#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <functional>

class QoParamBase;
class PluginSettingState;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;

/** The whole state of the plug-in as one XML document: the 130 host parameters as root attributes
    and the five state trees as children. It serves the host project (wrapped in the binary state
    blob) and whole-plug-in preset files.

    Documents from hosts and files are untrusted: a load first checks the whole document and
    refuses it unchanged when its root tag is foreign or a parameter attribute is not a finite
    number; only a document that passes is applied. A refused document leaves the plug-in exactly
    as it was.

    Every method runs on the caller's thread without locks, which is the message thread or the
    host's state thread, never the audio thread. */
class QoStateXml
{
public:
    /** Processor timers a load drives (the processor's MultiTimer, in QoParamBase). */
    enum ProcessorTimer
    {
        presetChangedTimer = 4,   ///< posts "preset changed" to the open editor
        clearUndoTimer = 6,       ///< clears the undo history once more
        undoRefreshTimer = 7      ///< refreshes canUndo and canRedo periodically
    };

    static constexpr int presetChangedDelayMs = 100;
    static constexpr int clearUndoDelayMs = 500;
    static constexpr int undoRefreshIntervalMs = 1000;

    /** Host parameters a load leaves alone while the master lock is on: input, output, mix. */
    static constexpr std::array<int, 3> lockedParamIndices { 5, 6, 126 };

    /** Delay units whose modulation assignments documents older than 1.02 store under the wrong
        control; the multi-tap delay ("F_B4_") never did. */
    static constexpr std::array<const char*, 5> convertedDelayHeads { "F_B0_", "F_B1_", "F_B2_", "F_B3_", "F_B5_" };

    /** Documents whose version, narrowed to single precision, lies below this are converted. */
    static constexpr double firstUnconvertedVersion = 1.01999998;

    QoStateXml (QoParamBase& params,
                PluginSettingState& settings,
                ModDataHandler& modData,
                FxDataHandler& fxData,
                GateCtrlSeqData& ctrlSeqData,
                std::function<void()> raiseFadeRequest);

    /** Overwrites block with the wrapped single-line state document. [message thread or host thread] */
    void getStateInformation (juce::MemoryBlock& block);

    /** Restores the state from a host blob; a blob that holds no document changes nothing.
        [message thread or host thread] */
    void setStateInformation (const void* data, int sizeInBytes);

    /** Adds the version, the (always empty) preset-name attribute, the 130 parameter values and the
        five trees to root, an element tagged "QOVORBEL4". The text is not used.
        [message thread or host thread] */
    void saveStateToXML (juce::XmlElement& root, juce::String unused);

    /** Restores parameters and trees from document (the caller keeps it). A non-empty presetName
        becomes the preset name when the document has a "filtermain" child. The flag has no effect.
        A null or refused document changes nothing at all. [message thread or host thread] */
    void loadStateFromXML (juce::XmlElement* document, bool unusedFlag, juce::String presetName);

    /** The whole state as one element, the same document the host blob wraps. The name does not
        enter it; set it with setPresetName first. [message thread] */
    juce::XmlElement getXmlStateForSaveingPreset (juce::String unused);

    /** Stores a non-empty name as "presetname" of "filtermain" (no undo); an empty one is ignored.
        [message thread] */
    void setPresetName (juce::String name);

    /** The version number written as "pluginVersion": major + minor/10 + patch/10^(digits+1). */
    static double versionNumber();

    /** Whether document may be applied: root tag "QOVORBEL4" in any case, and every parameter
        attribute it holds a finite number (as text and after narrowing to single precision). */
    bool isAcceptable (const juce::XmlElement& document) const;

    /** Rewrites the modulation assignments of the delay units of a pre-1.02 "fxmain" tree. */
    static void convertPre102Delays (juce::ValueTree& fxTree);

private:
    void applyDocument (const juce::XmlElement& document, const juce::String& presetName);
    void loadParameters (const juce::XmlElement& document, bool masterLocked);
    /** Whether document is what saveStateToXML writes for the present state. */
    bool holdsCurrentState (const juce::XmlElement& document);
    void finishLoad (bool takesFirstLoad);

    static bool readsAsFiniteNumber (const juce::String& text);

    QoParamBase& params;
    PluginSettingState& settings;
    ModDataHandler& modData;
    FxDataHandler& fxData;
    GateCtrlSeqData& ctrlSeqData;
    std::function<void()> raiseFadeRequest;

    JUCE_DECLARE_NON_COPYABLE (QoStateXml)
};
