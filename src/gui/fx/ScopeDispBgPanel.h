#pragma once

#include "gui/base/QoGuiBase.h"

/** The scope's screen: a dark rounded rectangle with a 10 × 10 grid and a thin black outline,
    buffered to an image and rebuilt only on resize. [message thread] */
class ScopeDispBgPanel : public QoGuiBase
{
public:
    ScopeDispBgPanel();

    void resized() override;

    juce::DrawablePath screen, grid, outline;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopeDispBgPanel)
};
