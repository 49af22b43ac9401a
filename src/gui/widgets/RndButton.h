#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text button remembering whether its last click was a pop-up click (right button or Ctrl),
    so that its holder can give one button two actions. Both are tested: JUCE's own pop-up test
    counts Ctrl only on macOS. [message thread] */
class RndButton : public juce::TextButton
{
public:
    /** 1 after a pop-up click, 0 after any other; read from onClick and the listeners. */
    int popupClick = 0;

    void clicked (const juce::ModifierKeys& mods) override
    {
        // Not isPopupMenu(): JUCE counts Ctrl as a pop-up click on macOS only.
        popupClick = mods.isRightButtonDown() || mods.isCtrlDown() ? 1 : 0;
    }
};
