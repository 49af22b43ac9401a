#pragma once

#include "gui/filter/Filter_TypePage.h"

/** The page of a filter type whose editor is not built yet: its type name on the section's
    background. It has nothing to link and nothing to recall, so a stored child of its type is
    left alone. [message thread] */
class Filter_StandInPage : public Filter_TypePage
{
public:
    explicit Filter_StandInPage (const juce::String& typeName);

    void pageShown() override {}
    void loadStateFromVt (juce::ValueTree) override {}

    void paint (juce::Graphics&) override;

    const juce::String typeName;
};
