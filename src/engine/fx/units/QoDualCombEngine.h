#pragma once

#include "dsp/QoDualComb.h"
#include "engine/fx/units/QoCoreFxUnit.h"

/** The dual comb unit (FxId 13): two feedback combs with their own delay controls (each 1 to
    35 ms, or to 300 ms in its long range), cross-feedback, a tone control in the loop, an
    output gain and its own mix. No LFO and no tempo sync. */
class QoDualCombEngine : public QoCoreFxUnit<QoDualComb, DuCombData, &FxDataHandler::duComb>
{
public:
    using QoCoreFxUnit::QoCoreFxUnit;

    /** Resets the core and puts both combs straight at their set lengths, without a glide.
        [audio thread] */
    void reset() override;

    /** The all-pass gain for a tone control: 0.9 at 0 to 0.01 at 1. */
    static float toneGain (float control) noexcept;

private:
    void updateParams (int blockLength) noexcept override;
    void takeRanges() noexcept;
};
