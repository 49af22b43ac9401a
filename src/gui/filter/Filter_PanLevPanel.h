#pragma once

#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/widgets/QoModulatableKnob.h"

/** The filter section's output column: the Pan knob ("A0_c0", centre-marked) above the Level knob
    ("A0_d0"), their modulation assignments in the filter section's tree. [message thread] */
class Filter_PanLevPanel : public QoGuiBase
{
public:
    explicit Filter_PanLevPanel (juce::ValueTree tree);
    ~Filter_PanLevPanel() override;

    void resized() override;

    /** Binds both knobs to their host parameters and their slots to the tree. */
    void setAttachments (juce::AudioProcessorValueTreeState&, QoParamAttacher&);

    QoModulatableKnob panKnob, levelKnob;

private:
    juce::SharedResourcePointer<QoCLAF_NormKnobNoBg> knobLaf;
    juce::ValueTree stateTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_PanLevPanel)
};
