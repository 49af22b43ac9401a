#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Binds editor controls to properties of the state trees: the control's own juce::Value refers
    to the property, so moving the control writes the property through the undo manager and any
    change of the property (preset load, undo, a data-model write) moves the control, which hears
    it asynchronously. There is no attachment object to keep: the binding lasts until the control
    is destroyed or bound again. A missing property is created with its default, without undo.
    [message thread] */
class QoParamAttacher
{
public:
    QoParamAttacher (int numModSources, juce::UndoManager* undoManager);

    /** Creates the property as a double if the valid tree lacks it, gives the slider range, binds
        it with undo and makes a double-click or an Alt-click return it to defaultValue. */
    void attachToSlider (juce::ValueTree tree, const juce::Identifier& id, float defaultValue,
                         juce::NormalisableRange<double> range, juce::Slider& slider) const;

    /** Creates the property as the integer 0 or 1 if the valid tree lacks it and binds the
        button's toggle state, through the undo manager only when useUndo is set. */
    void attachToButton (juce::ValueTree tree, const juce::Identifier& id, bool defaultValue,
                         juce::TextButton& button, bool useUndo) const;

    /** Creates the property as a string if the valid tree lacks it, showing defaultText, and
        binds the label's text with undo. A label given an invalid tree keeps showing defaultText,
        unbound. */
    void attachToLabel (juce::ValueTree tree, const juce::Identifier& id, juce::String defaultText,
                        juce::Label& label) const;

    /** How many modulation sources an assignment may name: sources run 0 .. numModSources − 1. */
    const int numModSources;
    juce::UndoManager* const undoManager;
};
