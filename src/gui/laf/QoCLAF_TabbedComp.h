#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** Flat tab bars: dark back tabs, front tabs in their tab colour, a one-pixel outline open towards
    the content, centred bold "Medium" text and a soft shadow with an outline line behind the
    front tab. Tabs leave one pixel between them and no space around their image.
    [message thread] */
class QoCLAF_TabbedComp : public QoCLAF_Base
{
public:
    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    juce::Rectangle<int> getTabButtonExtraComponentBounds (const juce::TabBarButton&, juce::Rectangle<int>& textArea,
                                                          juce::Component& extraComp) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;
};
