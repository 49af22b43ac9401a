#pragma once

#include "gui/laf/buttons/QoCLAF_CircleArrowButton.h"

/** The 2D LFO's figure button: the category icon, pressed without toggling; its click opens
    the figure popup. [message thread] */
class TwodLfoShapeButton : public juce::TextButton
{
public:
    TwodLfoShapeButton();
    ~TwodLfoShapeButton() override;

    /** Its own look over what the unit frame's button maker gave it. */
    void applyShapeLook();

private:
    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> iconLaf;
};
