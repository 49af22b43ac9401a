#pragma once

#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** The step sequencer's Gate and Output value boxes under their captions. A change of either
    restarts the unit panel's timer that hands it to the step bars, so a drag redraws the bars
    once it pauses. [message thread] */
class Mod_StepSeqNumboxPanel : public QoGuiBase,
                               public juce::Value::Listener
{
public:
    Mod_StepSeqNumboxPanel();
    ~Mod_StepSeqNumboxPanel() override;

    /** Binds Gate (head + "f") and Output (head + "g"), both 0..1 and 1 by default, with two
        modulation slots each. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);

    void resized() override;
    void valueChanged (juce::Value&) override;

    std::array<juce::Label, 2> captions;
    QoModulatableKnob gateKnob, outputKnob;

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqNumboxPanel)
};
