#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

/** Common base of the four data models: each listens to one state tree, decodes parameter and
    property IDs into plain fields that the engines read, and flags that something changed. */
class QoDataModelBase : public juce::ValueTree::Listener
{
public:
    ~QoDataModelBase() override = default;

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

    /** Decodes every property of the bound tree once, as if each had just changed. The model only
        catches up with its own tree, which is no news for the host: the changed flag keeps the
        state it had before. [message thread] */
    void decodeBoundTree()
    {
        const auto changedBefore = paramChanged.load();
        replayTree (boundTree);
        paramChanged = changedBefore;
    }

    /** Set on every decoded change; taken and cleared by the owner's polling timer. */
    std::atomic<bool> paramChanged { false };

protected:
    /** Replays every property of tree and, depth first, of all its descendants through
        valueTreePropertyChanged, parents before children. [message thread] */
    void replayTree (juce::ValueTree tree)
    {
        for (int i = 0; i < tree.getNumProperties(); ++i)
            valueTreePropertyChanged (tree, tree.getPropertyName (i));

        for (auto child : tree)
            replayTree (child);
    }

    juce::ValueTree boundTree;
};
