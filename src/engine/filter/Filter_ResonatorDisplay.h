#pragma once

#include "engine/filter/QoEngineValueDisplay.h"

/** The resonator sequencer's current step 0..15, −1 while the sequencer is off. */
struct ResonatorSeqSnapshot
{
    int step = -1;

    bool operator== (const ResonatorSeqSnapshot& other) const noexcept { return step == other.step; }
};

/** The resonator sequencer panel lights its current step through here. */
class Filter_ResonatorDisplay : public QoEngineValueDisplay<ResonatorSeqSnapshot>
{
};
