#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** One operator of a math unit: three joined radio buttons "+", "-" and "*" (0, 1, 2) bound to
    the operator property; they follow a change from elsewhere within 100 ms. [message thread] */
class MathOpButton : public QoSelectorButtons
{
public:
    MathOpButton();
    ~MathOpButton() override;

    /** Binds the operator to propertyId of unitTree (0 "+" when missing). */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& propertyId);

    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> dirButtonLaf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MathOpButton)
};
