/*
 * Checks that three button selectors stay in step with a property in a value tree, and where they
 * place their buttons. A click writes the tree at once, but the lit button is read only after the
 * pending messages are delivered, so the tests pump messages between a change and the check.
 * Binding to an existing property lights its button without a pump.
 */
#include "gui/GuiFakes.h"
#include "gui/widgets/LFO_WaveformButton.h"
#include "gui/widgets/ModVerbModButton.h"
#include "gui/widgets/VowelModeButton.h"

#include <gtest/gtest.h>

namespace
{
struct LfoUnit : juce::Component, QoLfoWaveContext
{
    void waveformChanged() override { ++redraws; }
    int redraws = 0;
};

struct AsyncSelectors : ::testing::Test, qoguitest::UnitTreeBinding {};
} // namespace

TEST_F (AsyncSelectors, AClickWritesAndTheUpdateFollowsTheLastValue)
{
    ModVerbModButton mode;
    mode.prepareParams (tree, attacher, "F_R0_m0");
    EXPECT_EQ (mode.getLitButton(), 0);

    mode.getButton (1).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ ((double) tree["F_R0_m0"], 1.0);
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (mode.getLitButton(), 1);
    EXPECT_FALSE (mode.getButton (0).getToggleState());

    LfoUnit unit;
    LFO_WaveformButton wave (1);
    // The selector is handed no context object, so its parent is its route to waveformChanged.
    unit.addAndMakeVisible (wave);
    wave.prepareParams (tree, attacher, "M0_g0");
    tree.setProperty ("M0_g0", 3.0, &undo);
    tree.setProperty ("M0_g0", 5.0, &undo);
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (wave.getLitButton(), 5);
    // The writes of 3 and 5 share one delivery, so the unit redraws once, for the last value.
    EXPECT_EQ (unit.redraws, 1);

    tree.setProperty ("M0_g0", 9.0, nullptr); // the slider's range holds a stored 9 at the last button
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (wave.getLitButton(), 7);
    EXPECT_EQ (wave.currentIndex, 7);
}

TEST_F (AsyncSelectors, BindingClampsAndLayoutsFollowTheirShares)
{
    tree.setProperty ("A5_u0", 5.0, nullptr);
    VowelModeButton vowel;
    vowel.prepareParams (tree, attacher, "A5_u0");
    EXPECT_EQ (vowel.getLitButton(), 2);
    EXPECT_EQ (vowel.indexSlider.getName(), "Waveform");

    vowel.setSize (150, 20);
    // Three shares of 47 from x = 4 start at 4, 51 and 98 and end at 145 of 150.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (vowel.getButton (k).getBounds(), juce::Rectangle<int> (4 + 47 * k, 1, 47, 18));

    ModVerbModButton mode;
    mode.setSize (100, 20);
    EXPECT_EQ (mode.getButton (1).getBounds(), juce::Rectangle<int> (50, 1, 47, 18));

    LFO_WaveformButton columns (1);
    columns.setSize (100, 60);
    // The buttons run down two columns of four: button 3 sits at y = 2 + 3 * 14 = 44, and button 4
    // opens the second column.
    EXPECT_EQ (columns.getButton (3).getBounds(), juce::Rectangle<int> (1, 44, 49, 14));
    EXPECT_EQ (columns.getButton (4).getBounds(), juce::Rectangle<int> (50, 2, 49, 14));

    LFO_WaveformButton rows (0);
    rows.setSize (200, 50);
    EXPECT_EQ (rows.getButton (1).getBounds(), juce::Rectangle<int> (52, 1, 48, 24));
    EXPECT_EQ (rows.getButton (7).getBounds(), juce::Rectangle<int> (148, 25, 48, 24));
    // Button 5 is the second in the lower row, so it has neighbours above and to its left.
    EXPECT_TRUE (rows.getButton (5).isConnectedOnTop() && rows.getButton (5).isConnectedOnLeft());
}
