#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** One value of a resonator unit: its name above a small number box with a value bar, and the
    value's two modulation slots at the right. [message thread] */
class Resonator_UnitBoxPanel : public juce::Component
{
public:
    Resonator_UnitBoxPanel();
    ~Resonator_UnitBoxPanel() override;

    /** Binds the box to the tree property head + "0" (created with defaultValue when missing)
        and the slots to head + "1" .. "4". */
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head, float defaultValue,
                        juce::NormalisableRange<double> range);
    /** Binds the box to the host parameter head + "0" (replacing an earlier binding) and the
        slots to tree properties head + "1" .. "4". */
    void attachToParameter (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher,
                            const juce::String& head);
    /** Sets the value with notification and clears both modulation assignments. */
    void recall (float value);

    void resized() override;

    juce::Label nameLabel;
    FxKnob valueKnob;
    PairOfModKnobs modKnobs;

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_NumboxNoBg> boxLaf;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> hostAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Resonator_UnitBoxPanel)
};
