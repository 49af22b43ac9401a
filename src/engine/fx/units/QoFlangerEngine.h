#pragma once

#include "dsp/QoFlanger.h"
#include "engine/fx/units/QoCoreFxUnit.h"

/** The flanger unit (FxId 10): a swept short delay with saturated feedback through a high-pass
    in the loop; its LFO runs free or synced to the host tempo. */
class QoFlangerEngine : public QoCoreFxUnit<QoFlanger, FlangerData, &FxDataHandler::flanger>
{
public:
    using QoCoreFxUnit::QoCoreFxUnit;

private:
    void updateParams (int blockLength) noexcept override;
    float rateHz (int blockLength) noexcept;
};
