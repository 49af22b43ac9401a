#pragma once

#include "gui/ctrlseq/TrigSeqBlockShape.h"

/** The grid's drag preview: a light translucent block shown only while the mouse button is down,
    over the steps that the release will fill. It takes no mouse events. [message thread] */
class TrigSeqGridOverlayComp : public TrigSeqBlockShape
{
public:
    TrigSeqGridOverlayComp();
    ~TrigSeqGridOverlayComp() override;
};
