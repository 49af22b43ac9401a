#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoAsyncSelector.h"

/** Whether a modulated reverb modulates its input ("Input") or its tail ("Tail"). [message thread] */
class ModVerbModButton : public QoAsyncSelector
{
public:
    ModVerbModButton();
    ~ModVerbModButton() override;

    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLaf;
};
