#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Starts a new undo transaction at every mouse press and release inside the component it
    listens to (with all its nested children), so that one gesture makes one undo step. Controls
    bound to tree properties open no transaction of their own, and the undo manager would
    otherwise add their writes to whatever step came before. Listeners hear an event after the
    control itself, so the release also opens the next gesture's step for a control that writes
    as soon as it is pressed. [message thread] */
class QoGestureTransactions : public juce::MouseListener
{
public:
    QoGestureTransactions (juce::Component& listenedTo, juce::UndoManager* undoManager);
    ~QoGestureTransactions() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    juce::Component& component;
    juce::UndoManager* const undo;

    JUCE_DECLARE_NON_COPYABLE (QoGestureTransactions)
};
