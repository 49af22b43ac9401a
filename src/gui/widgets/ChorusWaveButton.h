#pragma once

#include "gui/laf/QoCLAF_WaveformButtons.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The modulation waveform of a chorus-type effect: "Sin" or "Tri", bound to a tree property
    whose range (0 to 2) is wider than the two buttons. [message thread] */
class ChorusWaveButton : public QoSelectorButtons
{
public:
    explicit ChorusWaveButton (bool unused = false);
    ~ChorusWaveButton() override;

    void resized() override;
    void prepareParams (juce::ValueTree, QoParamAttacher&, juce::String id, float defaultIndex);

    /** The look the flanger panel installs and re-captions itself. */
    juce::SharedResourcePointer<QoCLAF_BbpWaveformButton> bbpLaf;

private:
    juce::SharedResourcePointer<QoCLAF_WaveformButton> buttonLaf;
};
