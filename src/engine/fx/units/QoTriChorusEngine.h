#pragma once

#include "dsp/QoTriChorus.h"
#include "engine/fx/units/QoCoreFxUnit.h"

/** The tri-chorus unit (FxId 8): three modulated delay voices (left, centre, right) whose
    swings the three voice controls set; its mix runs to fully wet. The core's three LFOs are
    fixed a third of a cycle apart, so the stereo control has nothing to move. */
class QoTriChorusEngine : public QoCoreFxUnit<QoTriChorus, TriChorusData, &FxDataHandler::triChorus>
{
public:
    using QoCoreFxUnit::QoCoreFxUnit;

private:
    void updateParams (int blockLength) noexcept override;
};
