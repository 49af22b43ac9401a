#pragma once

#include "gui/editor/Plugin_MainPanel.h"

/** How the owners of the editor windows (the shaper and step-sequencer units, the sequencer
    strip's preview) share the main panel's editor-window place. [message thread] */
namespace ModEditorWindows
{
/** The window in slot when it is a Window of unit modId, else nullptr (also outside the editor). */
template <typename Window>
Window* unitWindow (const juce::Component& unit, Plugin_MainPanel::EditorWindowSlot slot, int modId)
{
    auto* main = unit.findParentComponentOfClass<Plugin_MainPanel>();
    auto* window = main != nullptr ? dynamic_cast<Window*> (main->getEditorWindow (slot)) : nullptr;
    return window != nullptr && window->modId == modId ? window : nullptr;
}

/** Closes the window in slot when it is unit modId's; another unit's stays. */
template <typename Window>
void closeUnitWindow (const juce::Component& unit, Plugin_MainPanel::EditorWindowSlot slot, int modId)
{
    if (unitWindow<Window> (unit, slot, modId) != nullptr)
        unit.findParentComponentOfClass<Plugin_MainPanel>()->closeEditorWindow (slot);
}

/** Closes the window in slot as a click on its own close toggle would, so that its owner hears
    its open flag switch off and its Open button and hidden controls follow; a window without
    such a toggle is closed directly. */
void closeThroughToggle (Plugin_MainPanel&, Plugin_MainPanel::EditorWindowSlot);

/** Clears the place for an owner's window in slot: the windows of the other slots, then another
    owner's window in slot, each through its toggle. False when the owner's own window is open
    already (ownIsOpen) or a window took the slot again meanwhile. */
bool makeRoom (Plugin_MainPanel&, Plugin_MainPanel::EditorWindowSlot, bool ownIsOpen);
} // namespace ModEditorWindows
