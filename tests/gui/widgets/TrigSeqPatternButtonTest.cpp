/*
 * Drives a twelve-button pattern selector inside a fake editor, checking both directions of its
 * parameter link and then its layout. A click reaches the parameter and the enclosing panel; a
 * host change reaches the buttons later, through timer 0.
 */
#include "gui/GuiFakes.h"
#include "gui/widgets/TrigSeqPatternButton.h"

#include <gtest/gtest.h>

namespace
{
struct SequencerPanel : juce::Component, QoCtrlSeqDisplayContext
{
    // Counting calls separates a click, which notifies the panel once, from automation, which
    // leaves the count unchanged.
    void ctrlSeqPatternChanged() override { ++redraws; }
    int redraws = 0;
};
} // namespace

TEST (TrigSeqPatternButton, AClickMovesTheParameterAndAutomationRelightsAfterTheDelay)
{
    qoguitest::FakeEditor editor;
    SequencerPanel main;
    editor.addAndMakeVisible (main);
    TrigSeqPatternButton patterns;
    main.addAndMakeVisible (patterns);
    auto& state = editor.processor.apvts;
    patterns.setAttachment (state, "S_i0");
    EXPECT_EQ (patterns.getLitButton(), 0);

    patterns.getButton (2).setToggleState (true, juce::sendNotificationSync);
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (main.redraws, 1);
    EXPECT_EQ ((int) state.getRawParameterValue ("S_i0")->load(), 2);
    // The button is already on, so setting it again is no change and must not notify twice.
    patterns.getButton (2).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (main.redraws, 1);

    // Host automation: the buttons follow once the value has been quiet for 90 ms.
    auto* parameter = state.getParameter ("S_i0");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (7.0f));
    qoguitest::deliverPendingMessages();
    EXPECT_TRUE (patterns.isTimerRunning (0));
    EXPECT_EQ (patterns.getLitButton(), 2);
    // Called by hand, so the test need not wait out the delay.
    patterns.timerCallback (0);
    EXPECT_EQ (patterns.getLitButton(), 7);
    EXPECT_EQ (main.redraws, 1);

    patterns.setSize (102, 41); // inner 100 x 39: rows 20 high, columns 16 wide from x 3
    EXPECT_EQ (patterns.getButton (0).getBounds(), juce::Rectangle<int> (3, 1, 16, 20));
    // Six columns per row: button 11 is row 1, column 5, so x = 3 + 5 * 16 = 83 and y = 1 + 20 =
    // 21.
    EXPECT_EQ (patterns.getButton (11).getBounds(), juce::Rectangle<int> (83, 21, 16, 20));
    EXPECT_TRUE (patterns.getButton (7).isConnectedOnTop() && patterns.getButton (7).isConnectedOnLeft());
    // Button 6 starts the second row, so it has no left neighbour.
    EXPECT_FALSE (patterns.getButton (6).isConnectedOnLeft());
}
