#pragma once

#include "gui/laf/buttons/QoCLAF_FilterModeButton.h"
#include "gui/widgets/QoAsyncSelector.h"

/** A filter unit's mode selector: one button per mode, drawn as the mode's response icon, in a
    centred row of buttons each widthShare of the row wide. The lit button follows the bound
    property on the next message-loop turn. [message thread] */
class FilterModeButton : public QoAsyncSelector
{
public:
    FilterModeButton (const juce::StringArray& captions, float widthShare);
    ~FilterModeButton() override;

    void resized() override;

private:
    const float widthShare;
    juce::SharedResourcePointer<QoCLAF_FilterModeButton> buttonLaf;
};
