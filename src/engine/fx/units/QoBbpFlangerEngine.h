#pragma once

#include "dsp/QoBbpFlanger.h"
#include "engine/fx/units/QoCoreFxUnit.h"

/** The BBP flanger unit (FxId 11): an endless flanger of three voices whose sweeps lie a third
    of a cycle apart, sweeping down (direction 0) or up; its LFO runs free or synced to the host
    tempo. */
class QoBbpFlangerEngine : public QoCoreFxUnit<QoBbpFlanger, BbpFlangerData, &FxDataHandler::bbpFlanger>
{
public:
    using QoCoreFxUnit::QoCoreFxUnit;

private:
    void updateParams (int blockLength) noexcept override;
    float rateHz (int blockLength) noexcept;
};
