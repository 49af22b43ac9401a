#pragma once

#include "gui/mod/ModSweepDispPanel.h"
#include "model/mod/ModDataHandler.h"

/** The live display of an envelope follower: a sweeping trace of its level. [message thread] */
class EnvfDispPanel : public ModSweepDispPanel
{
public:
    EnvfDispPanel (int unitIndex, ModDataHandler&);

private:
    std::optional<float> pollLevel() override;

    const int unitIndex;
    ModDataHandler& data;
};
