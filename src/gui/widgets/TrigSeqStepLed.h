#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A row of 32 cells lighting the step the control sequencer plays. It polls the sequencer's
    power and step every 500 ms (timer 1) and, while the sequencer is on and the LED visible,
    the step every 45 ms (timer 0); it only draws. [message thread] */
class TrigSeqStepLed : public juce::Component,
                       public juce::MultiTimer
{
public:
    static constexpr int stepTimer = 0, powerTimer = 1;
    static constexpr int stepIntervalMs = 45, powerIntervalMs = 500;
    static constexpr int numCells = 32;

    explicit TrigSeqStepLed (GateCtrlSeqData& data);
    ~TrigSeqStepLed() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

    const juce::RectangleList<float>& getCells() const noexcept { return cells; }
    const juce::Path& getStepPath() const noexcept { return stepPath; }
    int getLastStep() const noexcept { return lastStep; }

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::RectangleList<float> cells;
    int lastStep = -1;
    juce::Path stepPath, cellsPath;
    GateCtrlSeqData& data;
};
