#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Starts a new undo transaction at every mouse press inside the component it listens to (with
    all its nested children), so that one gesture makes one undo step. Controls bound to tree
    properties open no transaction of their own, and the undo manager would otherwise add their
    writes to whatever step came before. The release opens none: the parameter state writes a
    dragged knob's last values into its tree a little after the release, and those belong to
    the drag's step. [message thread] */
class QoGestureTransactions : public juce::MouseListener
{
public:
    QoGestureTransactions (juce::Component& listenedTo, juce::UndoManager* undoManager);
    ~QoGestureTransactions() override;

    void mouseDown (const juce::MouseEvent&) override;

private:
    juce::Component& component;
    juce::UndoManager* const undo;

    JUCE_DECLARE_NON_COPYABLE (QoGestureTransactions)
};
