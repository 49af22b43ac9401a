#pragma once

#include "gui/laf/buttons/QoCLAF_RotDirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The rotary motion's direction, "1" or "2" side by side, drawn as a rotation arrow and its
    mirror image, bound to the tree property "A5_v1". [message thread] */
class RotDirButton : public QoSelectorButtons
{
public:
    RotDirButton();
    ~RotDirButton() override;

    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_RotDirButton> buttonLaf;
};
