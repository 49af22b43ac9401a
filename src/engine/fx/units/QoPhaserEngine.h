#pragma once

#include "dsp/QoPhaser.h"
#include "engine/fx/units/QoCoreFxUnit.h"

/** The phaser unit (FxId 12): 4, 6, 8, 10 or 12 swept all-pass stages per channel with
    feedback; its LFO runs free or synced to the host tempo, up to 40 Hz. */
class QoPhaserEngine : public QoCoreFxUnit<QoPhaser, PhaserData, &FxDataHandler::phaser>
{
public:
    using QoCoreFxUnit::QoCoreFxUnit;

    /** Stages for a stage setting: 2 · setting + 4, the setting held to the selector's 0..4 so
        that a stored value never asks for more stages than the core has. */
    static int stagesFor (int setting) noexcept { return 2 * juce::jlimit (0, 4, setting) + 4; }

private:
    void updateParams (int blockLength) noexcept override;
    float rateHz (int blockLength) noexcept;
};
