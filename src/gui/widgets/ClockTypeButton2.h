#pragma once

#include "gui/widgets/ClockTypeButton.h"

/** The note kind of a tempo clock bound to a tree property, across its full width; tells its
    parent (command message 1000) every time it followed the bound value. [message thread] */
class ClockTypeButton2 : public ClockTypeButton
{
public:
    static constexpr int followedCommand = 1000;

    explicit ClockTypeButton2 (bool unused = false);

    void resized() override;

    /** Colours for an FX unit panel; call before binding. */
    void fxPanelColorFlag();
    void prepareParams (juce::ValueTree, QoParamAttacher&, juce::String id, int defaultIndex);

private:
    void followBoundValue() override;
};
