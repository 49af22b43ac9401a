/*
 * Drives a button with simulated mouse events through its two modes. In toggle mode a press flips
 * the state and the release leaves it; in momentary mode the release switches it off. The mode is
 * chosen by menu results and reported through modeValue, which the tests read alongside the toggle
 * state.
 */
#include "gui/widgets/MomentaryButton.h"

#include "gui/GuiFakes.h"

#include <gtest/gtest.h>

namespace
{
const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);

struct Presses
{
    MomentaryButton& button;

    // Returns the state right after the event, so each expectation covers a single step of the
    // sequence.
    bool press() { button.mouseDown (qoguitest::mouseEvent (button, left)); return button.getToggleState(); }
    bool release (juce::ModifierKeys mods = {}) { button.mouseUp (qoguitest::mouseEvent (button, mods)); return button.getToggleState(); }
};
} // namespace

TEST (MomentaryButton, ToggleFlipsOnEachPressAndMomentaryHoldsOnlyWhilePressed)
{
    MomentaryButton button;
    Presses presses { button };

    EXPECT_TRUE (presses.press());
    EXPECT_TRUE (presses.release());
    EXPECT_FALSE (presses.press());
    EXPECT_FALSE (presses.release());

    button.momentary = true;
    EXPECT_TRUE (presses.press());
    EXPECT_FALSE (presses.release());

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (presses.press()); // turned on by its owner: the next press turns it off

    // A release with Ctrl held after an ordinary press leaves it on.
    EXPECT_TRUE (presses.press());
    // The button is still momentary here; without Ctrl this release would switch it off.
    EXPECT_TRUE (presses.release (ctrl));
}

TEST (MomentaryButton, MenuChoicesSwitchTheBehaviourAndReportIt)
{
    MomentaryButton button;
    button.setToggleState (true, juce::dontSendNotification);

    button.modeMenuResult (2);
    EXPECT_FALSE (button.momentary);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ ((int) button.modeValue.getValue(), 0);

    // Choosing momentary also switches a lit button off, since nobody is holding it.
    button.modeMenuResult (1);
    EXPECT_TRUE (button.momentary);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ ((int) button.modeValue.getValue(), 1);

    // 0 is a dismissed menu, and the other two match no entry.
    for (int ignored : { 0, 3, -1 })
        button.modeMenuResult (ignored);
    EXPECT_TRUE (button.momentary);
    EXPECT_EQ ((int) button.modeValue.getValue(), 1);
}

TEST (MomentaryButton, AMenuPressNeverChangesTheState)
{
    MomentaryButton button;
    // The modifiers are also set globally, in case the button asks there and not the event. They
    // are cleared afterwards so that later tests do not see Ctrl held.
    juce::ModifierKeys::currentModifiers = ctrl;
    button.mouseDown (qoguitest::mouseEvent (button, ctrl));
    juce::ModifierKeys::currentModifiers = {};

    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
}
