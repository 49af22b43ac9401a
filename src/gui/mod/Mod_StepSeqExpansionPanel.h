#pragma once

#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** The step sequencer's extra strip, shown by its "Show" toggle: Shuffle, Jitter and Smooth
    stacked under their captions, each with one modulation slot beside it. [message thread] */
class Mod_StepSeqExpansionPanel : public QoGuiBase
{
public:
    Mod_StepSeqExpansionPanel();
    ~Mod_StepSeqExpansionPanel() override;

    /** Binds Shuffle (head + "n", -1..1, drawn bipolar), Jitter (head + "o") and Smooth
        (head + "p"), the last two 0..1; all 0 by default. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);

    void resized() override;

    std::array<juce::Label, 3> captions;
    QoModulatableKnob shuffleKnob, jitterKnob, smoothKnob;

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqExpansionPanel)
};
