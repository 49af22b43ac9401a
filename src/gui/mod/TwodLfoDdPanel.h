#pragma once

#include "gui/base/DdComp.h"
#include "gui/base/QoGuiBase.h"
#include "gui/laf/QoCLAF_TextLabels.h"

#include <array>

/** The 2D LFO's two outputs: "X" and "Y", each with the drag item that assigns it.
    [message thread] */
class TwodLfoDdPanel : public QoGuiBase
{
public:
    TwodLfoDdPanel();
    ~TwodLfoDdPanel() override;

    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLaf;

public:
    std::array<juce::Label, 2> labels;
    std::array<DdItem, 2> items;
};
