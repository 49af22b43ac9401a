#pragma once

#include "gui/filter/FilterSelectorButtons.h"

/** A dual filter's mode, "SVF" or "Ladder", bound to "A3_b0" (filter 1) or "A3_i0" (filter 2).
    The dual editor around it hears every change of the lit button at once, so it can show or
    hide that filter's type selector and pole box. [message thread] */
class DualFiltModeButton : public FilterSelectorButtons
{
public:
    DualFiltModeButton();

    /** Binds to host parameter id for filter 0 or 1. */
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::String id, int filter);

    void resized() override;

private:
    void indexClicked() override;
    void followBoundValue() override;
    void tellPanel();

    int filterIndex = 0;
};
