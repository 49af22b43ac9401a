/*
 * Registers itself on the component for exactly its own lifetime, so the component must outlive
 * it; without an undo manager, presses do nothing.
 */
#include "gui/base/QoGestureTransactions.h"

QoGestureTransactions::QoGestureTransactions (juce::Component& listenedTo, juce::UndoManager* undoManager)
    : component (listenedTo), undo (undoManager)
{
    component.addMouseListener (this, true);
}

QoGestureTransactions::~QoGestureTransactions()
{
    component.removeMouseListener (this);
}

void QoGestureTransactions::mouseDown (const juce::MouseEvent&)
{
    if (undo != nullptr)
        undo->beginNewTransaction();
}
