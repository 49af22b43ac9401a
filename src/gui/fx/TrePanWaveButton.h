#pragma once

#include "gui/laf/QoCLAF_WaveformButtons.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The tremolo-pan's waveform as a square of four icon buttons, two by two: "Sin" and "Tri" on
    top, "ExpLog" (the falling ramp) and "Down" (the rising one) beneath. A click writes the
    index once; a change of the bound property from elsewhere lights its button 100 ms after the
    last change. [message thread] */
class TrePanWaveButton : public QoSelectorButtons
{
public:
    static constexpr int numWaves = 4;

    TrePanWaveButton();
    ~TrePanWaveButton() override;

    void resized() override;

    /** Binds the index to tree property id over 0 .. 3, 0 when missing, and lights the stored
        index (truncated, held to 0 .. 3) at once. */
    void prepareParams (juce::ValueTree, QoParamAttacher&, const juce::String& id);

private:
    juce::SharedResourcePointer<QoCLAF_WaveformButton2> buttonLaf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrePanWaveButton)
};
