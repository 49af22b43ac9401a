#pragma once

#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/widgets/RateCtrlPanel.h"

#include <array>

/** The shaper unit's lower strip: its rate, and Smooth and Output under their captions.
    [message thread] */
class Mod_ShaperCtrlPanel : public QoGuiBase
{
public:
    static constexpr float maxFreeRateHz = 10.005f;

    Mod_ShaperCtrlPanel();
    ~Mod_ShaperCtrlPanel() override;

    /** Binds the rate (synced off, division 7, free rate 0.5), Smooth (head + "f", 0) and Output
        (head + "g", 1) with their modulation slots. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);

    void resized() override;

    RateCtrlPanel rateCtrl;
    std::array<juce::Label, 2> captions;
    QoModulatableKnob smoothKnob, outputKnob;

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_ShaperCtrlPanel)
};
