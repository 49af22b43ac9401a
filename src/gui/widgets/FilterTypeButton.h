#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** Selects the main filter type ("SVF" .. "Resonator") in a row or a column, bound to the host
    parameter. The filter section hears a click at once and every followed change 10 ms after
    the buttons followed it. [message thread] */
class FilterTypeButton : public QoSelectorButtons
{
public:
    static constexpr int notifyTimer = 1;
    static constexpr int notifyDelayMs = 10;

    explicit FilterTypeButton (bool isVertical);
    ~FilterTypeButton() override;

    void resized() override;
    void timerCallback (int timerId) override;

    const bool isVertical;

private:
    void indexClicked() override;
    void notifyFilterSection();

    juce::SharedResourcePointer<QoCLAF_FiltTypeButton> buttonLaf;
};
