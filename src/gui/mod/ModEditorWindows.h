#pragma once

#include "gui/editor/Plugin_MainPanel.h"

/** How a modulator unit makes room for its editor window in the main panel. [message thread] */
namespace ModEditorWindows
{
/** Closes the window in slot as a click on its own close toggle would, so that the unit that
    opened it hears its "w0" switch off; a window without such a toggle is closed directly. */
void closeThroughToggle (Plugin_MainPanel&, Plugin_MainPanel::EditorWindowSlot);
} // namespace ModEditorWindows
