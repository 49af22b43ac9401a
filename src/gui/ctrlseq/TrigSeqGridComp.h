#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/ctrlseq/TrigSeqBlockShape.h"

class TrigSeqGridPanel;

/** One gate block of the grid: a run of steps on one track. It never takes mouse events itself:
    its hit test tells the grid which block lies under the pointer and says no, so the grid gets
    every event. [message thread] */
class TrigSeqGridComp : public TrigSeqBlockShape
{
public:
    TrigSeqGridComp (int track, int firstStep, int length, TrigSeqGridPanel& grid);
    ~TrigSeqGridComp() override;

    bool hitTest (int x, int y) override;

    int track, firstStep, length;

private:
    TrigSeqGridPanel& grid;
};
