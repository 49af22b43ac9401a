#include "gui/GuiFakes.h"
#include "gui/widgets/RangeSlider.h"

#include <gtest/gtest.h>

namespace
{
struct StepRange : ::testing::Test
{
    StepRange()
    {
        slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setRange (0.0, 15.0, 1.0);
        slider.setBounds (0, 0, 150, 20); // 10 pixels a step, thumb radius 10
        slider.setMinAndMaxValues (2.0, 5.0, juce::dontSendNotification);
    }

    void press (float x) { slider.mouseDown (qoguitest::mouseEvent (slider, {}, { x, 10 }, { x, 10 })); }
    void dragTo (float x, float from) { slider.mouseDrag (qoguitest::mouseEvent (slider, {}, { x, 10 }, { from, 10 })); }

    juce::Range<double> values() const { return { slider.getMinValue(), slider.getMaxValue() }; }

    RangeSlider slider;
};
} // namespace

TEST_F (StepRange, AWholeRangeDragKeepsItsSpanAlsoPastTheEnd)
{
    press (35);
    EXPECT_TRUE (slider.isRangeDragging());
    EXPECT_EQ (values(), juce::Range<double> (2, 5)); // the press itself changes nothing

    dragTo (65, 35);
    EXPECT_EQ (values(), juce::Range<double> (5, 8));

    // One move right by more than the span: the range moves, it does not stretch.
    press (65);
    dragTo (165, 65);
    EXPECT_EQ (values(), juce::Range<double> (12, 15));
    dragTo (200, 65);
    EXPECT_EQ (values(), juce::Range<double> (12, 15));

    // And back left past the start.
    press (135);
    dragTo (-100, 135);
    EXPECT_EQ (values(), juce::Range<double> (0, 3));
}

TEST_F (StepRange, PressesOnTheThumbsDoNotDragTheRangeAndTheSpanStaysTwoSteps)
{
    press (22);
    EXPECT_FALSE (slider.isRangeDragging());
    press (45); // on the upper thumb's edge
    EXPECT_FALSE (slider.isRangeDragging());

    slider.setMinAndMaxValues (2.0, 5.0, juce::dontSendNotification);
    slider.setMaxValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (values(), juce::Range<double> (2, 3));

    slider.setMinAndMaxValues (15.0, 15.0, juce::sendNotificationSync);
    EXPECT_EQ (values(), juce::Range<double> (14, 15));
}
