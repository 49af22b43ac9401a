#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** Flat scroll bars: the background colour over the whole bar and a thumb with corner 2 that is
    inset by 2 pixels while idle, full size under the pointer or while held, and brightened by
    0.25 while the pointer is over the bar. [message thread] */
class QoCLAF_Scrollbar : public QoCLAF_Base
{
public:
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
};
