#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** Calls back at once, inside the change, whenever one property of a tree changes: by a control,
    an undo or redo, a unit preset or a reset. A control bound to the property shows the new value
    already then (its toggle state or value reads the property), while the control's own listeners
    hear of it only on a later message-loop turn. [message thread] */
class QoPropertyFollower : private juce::ValueTree::Listener
{
public:
    explicit QoPropertyFollower (std::function<void()> onChange);
    ~QoPropertyFollower() override;

    /** Follows property id of tree from now on, in place of what it followed before. */
    void follow (juce::ValueTree tree, const juce::Identifier& id);

private:
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& id) override;

    std::function<void()> onChange;
    juce::ValueTree tree;
    juce::Identifier property;

    JUCE_DECLARE_NON_COPYABLE (QoPropertyFollower)
};
