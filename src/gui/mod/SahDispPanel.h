#pragma once

#include "gui/mod/ModSweepDispPanel.h"
#include "model/mod/ModDataHandler.h"

/** The live display of a random unit: a sweeping trace of its output, taken afresh whenever the
    engine's rate phase has moved, with the centre line while the unit is bipolar. [message thread] */
class SahDispPanel : public ModSweepDispPanel
{
public:
    SahDispPanel (int unitIndex, ModDataHandler&);

private:
    std::optional<float> pollLevel() override;
    bool showsCentreLine() const override;

    const RndData& record() const noexcept;

    const int unitIndex;
    ModDataHandler& data;
    float lastPhase = 0.0f, value = 1.0f;
    bool traced = false, lastBipolar = false;
};
