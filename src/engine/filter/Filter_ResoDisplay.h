#pragma once

#include "engine/filter/QoEngineDisplay.h"

#include <array>

/** What the 3BP engine posts for its panel at the end of every block. */
struct ResoDisplaySnapshot
{
    /** Each band's position 0..1 at the block's last sample (base, LFO, envelope and the
        position modulation, before the glide). */
    std::array<float, 3> positions {};
    /** The resonance position 0..1 after modulation. */
    float resonance = 0.0f;
    /** The centre-frequency mapping in use: position 0 and 1 in Hz (the range, once applied). */
    float lowHz = 20.0f;
    float highHz = 22000.0f;
};

/** The 3BP panel's display: the engine's newest snapshot as it stands. */
class Filter_ResoDisplay : public QoEngineDisplay<ResoDisplaySnapshot, ResoDisplaySnapshot>
{
protected:
    /** [message thread] */
    ResoDisplaySnapshot compute (const ResoDisplaySnapshot& snapshot) const override { return snapshot; }
};
