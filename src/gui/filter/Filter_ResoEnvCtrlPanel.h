#pragma once

#include "gui/laf/QoCLAF_IconLabels.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** The 3BP's envelope follower, which also sweeps the band-pass frequencies: Attack ("A2_s"),
    Release ("A2_t"), InGain ("A2_u") and Amt ("A2_v"), properties of the filter section's tree.
    [message thread] */
class Filter_ResoEnvCtrlPanel : public QoGuiBase
{
public:
    enum Knob { attack, release, inGain, amount, numKnobs };

    Filter_ResoEnvCtrlPanel();
    ~Filter_ResoEnvCtrlPanel() override;

    void resized() override;

    /** Binds the four knobs to their properties of tree and gives them their value texts. */
    void setAttachment (juce::ValueTree tree, QoParamAttacher&);
    /** Recalls the four values of a stored "bp3" child, clearing the knobs' assignments. */
    void loadStateFromVt (const juce::ValueTree& child);

    std::array<QoModulatableKnob, numKnobs> knobs;

private:
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_VerticalLabelNoBg> verticalLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;
    juce::DrawablePath separator;
    juce::Label title;
    std::array<juce::Label, numKnobs> labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoEnvCtrlPanel)
};
