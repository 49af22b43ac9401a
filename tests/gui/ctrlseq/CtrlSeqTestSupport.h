#pragma once

#include "gui/GuiFakes.h"
#include "gui/ctrlseq/TrigSeqAdvPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What the control-sequencer panel tests share: pattern nodes written and read as text, and
// pointer gestures on a component.
namespace qoguitest
{
/** The values of a pattern node in stored order, joined by spaces. */
inline juce::String storedBlocks (const juce::ValueTree& trigseq, int patternNumber = 1)
{
    const auto node = trigseq.getChildWithName ("gridptrn" + juce::String (patternNumber));
    juce::StringArray values;
    for (int i = 0; i < node.getNumProperties(); ++i)
        values.add (node.getPropertyName (i).toString() + "=" + node[node.getPropertyName (i)].toString());
    return values.joinIntoString (" ");
}

/** A pattern node holding the values as "G_1", "G_2", ... */
inline void storeBlocks (juce::ValueTree& trigseq, int patternNumber, const juce::StringArray& values)
{
    auto node = trigseq.getOrCreateChildWithName ("gridptrn" + juce::String (patternNumber), nullptr);
    node.removeAllProperties (nullptr);
    for (int i = 0; i < values.size(); ++i)
        node.setProperty ("G_" + juce::String (i + 1), values[i], nullptr);
}

/** A press at p, dragged through the points, released at the last, as the pointer gives them:
    the pointer first moves onto p, so hit tests report what lies under it. */
inline void gesture (juce::Component& target, juce::Point<int> p, std::initializer_list<juce::Point<int>> path = {},
                     juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    const auto down = p.toFloat();
    target.getComponentAt (p);
    target.mouseMove (mouseEvent (target, {}, down, down));
    target.mouseDown (mouseEvent (target, mods, down, down));
    auto last = down;
    for (const auto point : path)
    {
        last = point.toFloat();
        target.mouseDrag (mouseEvent (target, mods, last, down));
    }
    target.mouseUp (mouseEvent (target, mods, last, down));
}
} // namespace qoguitest

namespace qoguitest
{
/** A grid editor window 1160 x 660 under an editor, bound to a real processor's state. */
struct GridWindow
{
    GridWindow()
    {
        editor.addAndMakeVisible (window);
        window.setBounds (0, 0, 1160, 660);
    }

    void bind() { window.prepareParams (processor.trigseq, processor.apvts, attacher); }

    void setParameter (const juce::String& id, float plainValue)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    FakeEditor editor;
    QOVorbel4AudioProcessor& processor = editor.processor;
    QoParamAttacher attacher { 64, &processor.undoManager };
    TrigSeqAdvPanel window { processor.gateCtrlSeqData };
};
} // namespace qoguitest
