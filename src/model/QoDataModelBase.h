#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

/** Common base of the four data models: each listens to one state tree, decodes parameter and
    property IDs into plain fields that the engines read, and flags that something changed. */
class QoDataModelBase : public juce::ValueTree::Listener
{
public:
    ~QoDataModelBase() override = default;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

    /** Decodes one parameter or property ID. [any thread that delivers a change] */
    virtual void setParamVal (const juce::String& id, float value) { juce::ignoreUnused (id, value); }
    virtual void updateModActiveStates (int) {}
    virtual void updateModActiveStates (int, int) {}

    /** Binds the model to its state tree; it hears every property change below it. [message thread] */
    void bindToTree (const juce::ValueTree& tree)
    {
        boundTree.removeListener (this);
        boundTree = tree;
        boundTree.addListener (this);
    }

    /** Set on every decoded change; taken and cleared by the owner's polling timer. */
    std::atomic<bool> paramChanged { false };

protected:
    juce::ValueTree boundTree;
};
