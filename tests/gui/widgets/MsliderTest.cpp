#include "gui/GuiFakes.h"
#include "gui/widgets/Mslider.h"

#include <gtest/gtest.h>

namespace
{
struct MultiSlider : ::testing::Test, qoguitest::UnitTreeBinding
{
    MultiSlider()
    {
        steps.setBounds (0, 0, 162, 102); // columns 10 wide from x 1, bars 100 high from y 1
        steps.prepareParams (tree, attacher, "M_E0_");
    }

    juce::MouseEvent at (juce::Point<float> p, juce::Point<float> down, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return qoguitest::mouseEvent (steps, mods, p, down);
    }

    double step (int k) const { return (double) tree[juce::Identifier (Mslider::stepPropertyName ("M_E0_", k))]; }

    ModDataHandler modData;
    Mslider steps { modData, 0 };
};
} // namespace

TEST_F (MultiSlider, PressAndSidewaysDragSetStepsFromThePointerHeight)
{
    EXPECT_TRUE (tree.hasProperty ("M_E0_m2"));
    steps.mouseDown (at ({ 15, 26 }, { 15, 26 }));
    EXPECT_NEAR (step (1), 0.75, 0.02);

    // A drag into the next columns presses each step as the pointer enters it; the row, not
    // the pointer's height, picks the column, and beyond the end the last bar answers.
    steps.mouseDrag (at ({ 25, 76 }, { 15, 26 }));
    EXPECT_NEAR (step (2), 0.25, 0.02);
    steps.mouseDrag (at ({ 400, 51 }, { 15, 26 }));
    EXPECT_NEAR (step (15), 0.5, 0.02);
    steps.mouseUp (at ({ 400, 51 }, { 15, 26 }));

    // Right-button and Ctrl drags change nothing.
    const double before = step (5);
    steps.mouseDrag (at ({ 55, 90 }, { 15, 26 }, juce::ModifierKeys::rightButtonModifier));
    steps.mouseDrag (at ({ 55, 90 }, { 15, 26 }, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier)));
    EXPECT_EQ (step (5), before);

    // A double-click returns the step to 0; one with the right button does nothing.
    steps.mouseDoubleClick (at ({ 15, 26 }, { 15, 26 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_NEAR (step (1), 0.75, 0.02);
    steps.mouseDoubleClick (at ({ 15, 26 }, { 15, 26 }));
    EXPECT_EQ (step (1), 0.0);
}

TEST_F (MultiSlider, ConnectedStepsShareOneWideBar)
{
    std::array<bool, 15> connect {};
    connect[3] = connect[4] = true;
    steps.setStepConnectStates (connect);

    EXPECT_EQ (steps.getHitRects().getNumRectangles(), 14);
    EXPECT_EQ (steps.getStep (3).getBounds(), juce::Rectangle<int> (31, 1, 30, 100));
    EXPECT_EQ (steps.getStep (6).getX(), 61);
    EXPECT_FALSE (steps.getStep (4).isVisible());
    EXPECT_EQ ((double) steps.getStep (3).getProperties()["numconnect"], 2.0);
    EXPECT_EQ ((double) steps.getStep (4).getProperties()["numconnect"], 1.0);

    steps.mouseDown (at ({ 55, 51 }, { 55, 51 })); // over the hidden step 5: the wide bar of step 3
    EXPECT_NEAR (step (3), 0.5, 0.02);

    steps.setStepShape (16, 3);
    steps.setStepShape (2, 9);
    steps.setStepShape (2, 4);
    EXPECT_EQ ((int) steps.getStep (2).getProperties()["shape"], 4);
}

TEST_F (MultiSlider, PlayingStepIsDrawnHighlightedFromTheEnginesPosition)
{
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    const auto stepColour = theme->colour[QoVorbel4_ColorTheme::stepSeqColour];
    const auto beat = stepColour.brighter (0.2f), plain = stepColour.darker (0.1f);
    auto thumb = [this] (int k) { return steps.getStep (k).findColour (juce::Slider::thumbColourId); };
    for (int k = 0; k < Mslider::numSteps; ++k)
        steps.getStep (k).setValue (1.0, juce::sendNotificationSync);

    auto& playing = modData.stepSeq[0].dispStep;
    playing.store (4);
    EXPECT_EQ (steps.getShownPosition(), -1);
    steps.timerCallback (Mslider::pollTimer);
    EXPECT_EQ (thumb (4), Mslider::playingColour);
    for (int k : { 0, 3, 5, 8 })
        EXPECT_EQ (thumb (k), k % 4 == 0 ? beat : plain) << k;

    // The bar is painted in the highlight, its neighbour in its own colour (both slightly
    // translucent over the bar's dark ground).
    const auto image = steps.createComponentSnapshot (steps.getLocalBounds());
    auto painted = [] (juce::Colour c) { return juce::Colour (0xff282828).overlaidWith (c.withAlpha ((juce::uint8) 0xe6)); };
    auto near = [] (juce::Colour a, juce::Colour b)
    { return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1 && std::abs (a.getBlue() - b.getBlue()) <= 1; };
    EXPECT_TRUE (near (image.getPixelAt (46, 90), painted (Mslider::playingColour))) << image.getPixelAt (46, 90).toString();
    EXPECT_TRUE (near (image.getPixelAt (56, 90), painted (plain))) << image.getPixelAt (56, 90).toString();

    playing.store (5);
    steps.timerCallback (Mslider::pollTimer);
    EXPECT_EQ (thumb (4), beat);
    EXPECT_EQ (thumb (5), Mslider::playingColour);

    playing.store (40); // beyond the steps: the last bar
    steps.timerCallback (Mslider::pollTimer);
    EXPECT_EQ (thumb (5), plain);
    EXPECT_EQ (thumb (15), Mslider::playingColour);
    EXPECT_EQ (steps.getShownPosition(), 40);
}

TEST_F (MultiSlider, PollsOnlyWhileShowingAndEnabled)
{
    // Not on screen: the run check leaves the poll stopped, and the slow check keeps running.
    EXPECT_TRUE (steps.isTimerRunning (Mslider::runCheckTimer));
    steps.timerCallback (Mslider::runCheckTimer);
    EXPECT_FALSE (steps.isTimerRunning (Mslider::pollTimer));

    // Showing, enabling or moving it into a parent applies the rule at once.
    steps.startTimer (Mslider::pollTimer, Mslider::pollMs);
    steps.setVisible (true);
    EXPECT_FALSE (steps.isTimerRunning (Mslider::pollTimer));
    steps.startTimer (Mslider::pollTimer, Mslider::pollMs);
    steps.setEnabled (false);
    EXPECT_FALSE (steps.isTimerRunning (Mslider::pollTimer));
    steps.startTimer (Mslider::pollTimer, Mslider::pollMs);
    juce::Component parent;
    parent.addAndMakeVisible (steps);
    EXPECT_FALSE (steps.isTimerRunning (Mslider::pollTimer));
}
