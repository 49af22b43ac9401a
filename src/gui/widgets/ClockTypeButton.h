#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The note kind of a tempo clock: "N" normal, "T" triplet, "D" dotted, bound to a host
    parameter or, in the rate control, to a tree property its owner binds. [message thread] */
class ClockTypeButton : public QoSelectorButtons
{
public:
    explicit ClockTypeButton (bool unused = false);
    ~ClockTypeButton() override;

    void resized() override;

    /** The texts shared with ClockTypeButton2. */
    static const juce::StringArray captions, tooltips;

    /** Sets the row's outline and colours from the theme's selector colours, buttons filled
        with offColour. */
    void applySelectorColours (juce::Colour offColour);

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLaf;
};
