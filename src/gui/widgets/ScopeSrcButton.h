#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The scope's source channel: "L" (0) or "R" (1). [message thread] */
class ScopeSrcButton : public QoSelectorButtons
{
public:
    ScopeSrcButton();
    ~ScopeSrcButton() override;

    void resized() override;
    /** Binds the index to tree property id (0 when missing). */
    void prepareParams (juce::ValueTree, QoParamAttacher&, const juce::String& id);

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLaf;
};
