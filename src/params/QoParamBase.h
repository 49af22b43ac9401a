#pragma once

#include "params/QoVorbel4_ParamProfile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The processor's parameter and state base: the 130 host parameters built from the profile,
    the one undo history, and the five state trees that hold every setting that is not a host
    parameter. The processor supplies parameterChanged (its dispatch) and its own timers.

    Built, prepared and torn down on the message thread. */
class QoParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    /** Fills the profile and creates the host parameters in profile order on processor. */
    explicit QoParamBase (juce::AudioProcessor& processor);
    ~QoParamBase() override;

    /** The processor's numbered timers; nothing to do at this level. [message thread] */
    void timerCallback (int timerID) override;
    /** A hook for per-unit parameter set-up; nothing to do at this level. [message thread] */
    virtual void initUnitParams (int, int);

    /** Registers for every host parameter, pushes each default through parameterChanged in index
        order, then builds the five state trees with their defaults. Call once, from the
        processor's constructor, before anything listens to the trees. [message thread] */
    void preparePlugin();

    /** Sets host parameter index to the plain value (clamped into its range) and tells the host;
        parameterChanged hears it synchronously. An unknown index changes nothing. [message thread] */
    void setValueToValueTree (int index, float value);

    /** As setValueToValueTree, but written to the parameter's node of the parameter state without
        the undo manager, so no Undo ever brings it back (for values the processor sets itself).
        [message thread] */
    void setValueWithoutUndo (int index, float value);

    /** Reads the current plain value of host parameter index with one atomic load; an index
        outside 0..129 leaves value untouched. [any thread] */
    void getValueFromValueTree (float& value, int index) const;

    /** Carries source's values into destination without changing destination's shape: only
        properties and children (first of each type) that destination already has are touched,
        and each changed property is announced to destination's listeners and its parents'.
        Nothing is recorded for undo. [message thread] */
    static void syncValueTreeNotifyListeners (const juce::ValueTree& source, juce::ValueTree& destination);

    /** Recomputes canUndo and canRedo from the undo history. [message thread] */
    void updateUndoRedoValues();

    QoVorbel4_ParamProfile paramProfile;
    // Declared before the parameter container, which keeps a pointer to it for its whole life.
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState apvts;
    juce::ValueTree maintree, filtermain, modmain, fxmain, trigseq;
    juce::Value canUndo, canRedo;
    const juce::Array<juce::String>& paramIDs { paramProfile.paramIds };
    const juce::String rootTag { rootTagText };

private:
    static constexpr const char* rootTagText = "QOVORBEL4";

    juce::AudioProcessorValueTreeState::ParameterLayout makeParameterLayout();

    // Resolved once by preparePlugin, so reading a value back needs no string lookup.
    std::array<const std::atomic<float>*, QoVorbel4_ParamProfile::numParams> rawValues {};

    JUCE_DECLARE_NON_COPYABLE (QoParamBase)
};
