/*
 * Steps a 32-cell LED row through running, out-of-range, stopped and too-narrow states by writing
 * the shared sequencer data and calling the timer callbacks by hand. The power timer starts and
 * stops the step timer, which turns the step position into the lit path.
 */
#include "gui/GuiFakes.h"
#include "gui/widgets/TrigSeqStepLed.h"

#include <gtest/gtest.h>

TEST (TrigSeqStepLed, LightsThePlayedCellWhileTheSequencerRuns)
{
    qoguitest::FakeEditor editor;
    auto& data = editor.processor.gateCtrlSeqData;
    TrigSeqStepLed led (data);
    editor.addAndMakeVisible (led);
    led.setBounds (0, 0, 322, 11); // cells 10 wide from x 1, 8 high

    ASSERT_EQ (led.getCells().getNumRectangles(), 32);
    // (322 - 2) / 32 gives 10 per cell, so cell 3 starts at 1 + 3 * 10 = 31.
    EXPECT_EQ (led.getCells().getRectangle (3), juce::Rectangle<float> (31.0f, 0.5f, 10.0f, 8.0f));

    data.power = true;
    data.stepPosition = 3;
    // The power callback has to come first: it sees the power on and starts the step timer.
    led.timerCallback (TrigSeqStepLed::powerTimer);
    ASSERT_TRUE (led.isTimerRunning (TrigSeqStepLed::stepTimer));
    led.timerCallback (TrigSeqStepLed::stepTimer);
    EXPECT_EQ (led.getLastStep(), 3);
    EXPECT_EQ (led.getStepPath().getBounds(), juce::Rectangle<float> (31.0f, 0.5f, 10.0f, 8.0f));

    const auto image = led.createComponentSnapshot (led.getLocalBounds());
    // x 36 is the middle of lit cell 3 (31 to 41), x 46 the middle of unlit cell 4.
    EXPECT_EQ (image.getPixelAt (36, 4), juce::Colour (0xffefa1d2));
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    EXPECT_EQ (image.getPixelAt (46, 4), theme->colour[QoVorbel4_ColorTheme::controlBg].brighter (0.06f));
    EXPECT_EQ (image.getPixelAt (41, 4).getAlpha(), 0); // the gap between two cells

    data.stepPosition = 40; // beyond the row: the last cell
    led.timerCallback (TrigSeqStepLed::stepTimer);
    // Step 40 is held to index 31, whose left edge is 1 + 31 * 10 = 311.
    EXPECT_EQ (led.getStepPath().getBounds().getX(), 311.0f);

    // Off: the fast timer stops and the LED forgets its step.
    data.power = false;
    led.timerCallback (TrigSeqStepLed::powerTimer);
    EXPECT_FALSE (led.isTimerRunning (TrigSeqStepLed::stepTimer));
    EXPECT_EQ (led.getLastStep(), -1);
    EXPECT_TRUE (led.getStepPath().isEmpty());

    // Width 2 less the 1 pixel at each side leaves nothing to divide into cells.
    led.setSize (2, 11); // no usable cells: nothing is lit
    data.stepPosition = 5;
    led.timerCallback (TrigSeqStepLed::stepTimer);
    EXPECT_EQ (led.getCells().getNumRectangles(), 0);
    EXPECT_TRUE (led.getStepPath().isEmpty());
}
