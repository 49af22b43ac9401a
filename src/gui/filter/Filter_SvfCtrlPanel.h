#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/filter/SvfRangeButton.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_PrePostButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** The SVF editor's control column: the drive position toggle ("Pre"/"Post", "A1_g0") under its
    caption "Drive", and the offset range selector ("A1_h0") under "Offset Range". The SVF editor
    binds both. [message thread] */
class Filter_SvfCtrlPanel : public QoGuiBase
{
public:
    Filter_SvfCtrlPanel();
    ~Filter_SvfCtrlPanel() override;

    void resized() override;

    /** Binds the toggle and the selector to their host parameters. */
    void setAttachment (juce::AudioProcessorValueTreeState&);

    juce::TextButton drivePosButton;
    SvfRangeButton rangeButton;

private:
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_PrePostButton> prePostLaf;
    std::array<juce::Label, 2> labels;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> drivePosAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfCtrlPanel)
};
