#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_RingKnobs.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_GridButtons.h"
#include "gui/widgets/FxKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The master column at the right of the upper row: input gain, dry/wet and output gain knobs
    bound to their host parameters, and the lock that keeps those three out of preset loads.
    It paints nothing; the plate behind it is the main panel's. [message thread] */
class MasterPanel : public QoGuiBase
{
public:
    MasterPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree mainTree, QoParamAttacher& attacher);
    ~MasterPanel() override;

    void resized() override;

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    FxKnob& getInKnob() noexcept { return inKnob; }
    FxKnob& getOutKnob() noexcept { return outKnob; }
    FxKnob& getDryWetKnob() noexcept { return dryWetKnob; }
    juce::TextButton& getLockButton() noexcept { return lockButton; }

private:
    void setUpKnob (juce::Slider& knob, const juce::String& name, const juce::String& tooltip);

    juce::SharedResourcePointer<QoCLAF_Label> labelLaf;
    juce::SharedResourcePointer<QoCLAF_MasterKnob> knobLaf;
    juce::SharedResourcePointer<QoCLAF_LockButton> lockLaf;

    juce::Label titleLabel;
    FxKnob inKnob, outKnob, dryWetKnob;
    juce::TextButton lockButton;

    // After the knobs, so they are released before the knobs go.
    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    std::unique_ptr<Attachment> inAttachment, outAttachment, dryWetAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterPanel)
};
