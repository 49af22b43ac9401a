#pragma once

#include "gui/laf/QoCLAF_WaveformButtons.h"
#include "gui/widgets/QoAsyncSelector.h"

/** The waveform of an LFO as eight icon buttons: two columns of four (layout 1, the LFO unit) or
    two rows of four (layout 0, the 3BP filter mode). [message thread] */
class LFO_WaveformButton : public QoAsyncSelector
{
public:
    explicit LFO_WaveformButton (int layout);
    ~LFO_WaveformButton() override;

    void resized() override;

    const juce::uint8 layout;

private:
    void followed() override;

    juce::SharedResourcePointer<QoCLAF_WaveformButton> buttonLaf;
};
