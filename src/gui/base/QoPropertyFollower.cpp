/*
 * Listens to one tree at a time and narrows its notices to a single property. Calling follow again
 * moves the listener to the new tree, and the destructor takes it off.
 */
#include "gui/base/QoPropertyFollower.h"

QoPropertyFollower::QoPropertyFollower (std::function<void()> callback) : onChange (std::move (callback)) {}

QoPropertyFollower::~QoPropertyFollower()
{
    tree.removeListener (this);
}

void QoPropertyFollower::follow (juce::ValueTree treeToFollow, const juce::Identifier& id)
{
    tree.removeListener (this);
    tree = treeToFollow;
    property = id;
    tree.addListener (this);
}

void QoPropertyFollower::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& id)
{
    // A tree's listeners also hear its children's changes.
    if (changed == tree && id == property && onChange)
        onChange();
}
