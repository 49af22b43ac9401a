#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off button with two behaviours chosen from its right-click menu: "Toggle" (each press
    flips it) and "Momentary" (on only while held). The state changes on the press itself. The
    owner binds the toggle state and makes modeValue refer to the stored behaviour.
    [message thread] */
class MomentaryButton : public juce::TextButton
{
public:
    enum MenuId { momentaryItem = 1, toggleItem = 2 };

    explicit MomentaryButton (int unused = 0);
    ~MomentaryButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** A result of the behaviour menu; anything but 1 or 2 changes nothing. */
    void modeMenuResult (int result);

    bool menuEnabled = true;
    bool momentary = false;
    /** Receives 1 (momentary) or 0 (toggle) when the user picks a behaviour. */
    juce::Value modeValue;

private:
    void showModeMenu();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MomentaryButton)
};
