#include "gui/base/QoParamAttacher.h"

namespace
{
/** Stores value under id unless the tree is invalid or already has the property (of whatever
    type); true if it stored. Tree and ancestor listeners hear it; nothing is recorded for undo. */
bool createIfMissing (juce::ValueTree& tree, const juce::Identifier& id, const juce::var& value)
{
    if (! tree.isValid() || tree.hasProperty (id))
        return false;

    tree.setProperty (id, value, nullptr);
    return true;
}
} // namespace

QoParamAttacher::QoParamAttacher (int numSources, juce::UndoManager* manager)
    : numModSources (numSources), undoManager (manager)
{
}

void QoParamAttacher::attachToSlider (juce::ValueTree tree, const juce::Identifier& id, float defaultValue,
                                      juce::NormalisableRange<double> range, juce::Slider& slider) const
{
    createIfMissing (tree, id, (double) defaultValue);
    slider.setNormalisableRange (range);
    slider.getValueObject().referTo (tree.getPropertyAsValue (id, undoManager, false));
    slider.setDoubleClickReturnValue (true, (double) defaultValue, juce::ModifierKeys::altModifier);
}

void QoParamAttacher::attachToButton (juce::ValueTree tree, const juce::Identifier& id, bool defaultValue,
                                      juce::TextButton& button, bool useUndo) const
{
    createIfMissing (tree, id, defaultValue ? 1 : 0);
    button.getToggleStateValue().referTo (tree.getPropertyAsValue (id, useUndo ? undoManager : nullptr, false));
}

void QoParamAttacher::attachToLabel (juce::ValueTree tree, const juce::Identifier& id, juce::String defaultText,
                                     juce::Label& label) const
{
    if (! tree.isValid() || ! tree.hasProperty (id))
    {
        createIfMissing (tree, id, defaultText);
        label.setText (defaultText, juce::dontSendNotification);
    }

    // An invalid tree has no property to refer to: referring would blank the default just shown.
    if (tree.isValid())
        label.getTextValue().referTo (tree.getPropertyAsValue (id, undoManager, false));
}
