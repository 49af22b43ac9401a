#pragma once

#include "gui/laf/QoCLAF_IconLabels.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/widgets/LFO_WaveformButton.h"
#include "gui/widgets/QoModulatableKnob.h"
#include "gui/widgets/RateCtrlPanel.h"

/** The 3BP's LFO, which sweeps the band-pass frequencies: waveform ("A2_r0"), rate (sync
    "A2_h0", clock type "A2_i0", division "A2_j0", free rate "A2_k0"), depth "Amt" ("A2_p0")
    and the bipolar switch ("A2_y0"), all properties of the filter section's tree.
    [message thread] */
class Filter_ResoLfoCtrlPanel : public QoGuiBase
{
public:
    Filter_ResoLfoCtrlPanel();
    ~Filter_ResoLfoCtrlPanel() override;

    void resized() override;

    /** Binds every control to its property of tree. */
    void setAttachment (juce::ValueTree tree, QoParamAttacher&);
    /** Recalls the LFO's values of a stored "bp3" child, clearing the knobs' assignments. */
    void loadStateFromVt (const juce::ValueTree& child);

    LFO_WaveformButton waveButton { 0 };
    RateCtrlPanel rateCtrl;
    QoModulatableKnob depthKnob;
    juce::TextButton biButton;

private:
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_VerticalLabelNoBg> verticalLaf;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;
    juce::DrawablePath separator;
    juce::Label title, depthLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoLfoCtrlPanel)
};
