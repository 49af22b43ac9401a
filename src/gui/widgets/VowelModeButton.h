#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoAsyncSelector.h"

/** The vowel character of a vowel unit: "Men", "Women" or "Children". [message thread] */
class VowelModeButton : public QoAsyncSelector
{
public:
    VowelModeButton();
    ~VowelModeButton() override;

    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLaf;
};
