#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/ctrlseq/TrigSeqRows.h"
#include "gui/laf/QoCLAF_TextLabels.h"

#include <array>

/** The grid editor window's column of 16 track names, renamed with a single click. The window
    binds them to the tree. [message thread] */
class TrigSeqLabelPanel : public juce::Component
{
public:
    TrigSeqLabelPanel();
    ~TrigSeqLabelPanel() override;

    void resized() override;

    juce::Label& getLabel (int track) { return labels[(size_t) track]; }

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::SharedResourcePointer<QoCLAF_Label2> labelLaf;
    std::array<juce::Label, TrigSeqRows::numTracks> labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqLabelPanel)
};
