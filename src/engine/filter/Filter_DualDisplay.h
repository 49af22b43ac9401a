#pragma once

#include "engine/filter/Filter_SvfDisplay.h"

#include <array>
#include <vector>

/** What the dual engine notes of one of its filters for the display. */
struct DualDisplayFilter
{
    bool on = false;
    int type = 0;             // 0 SVF, 1 ladder
    int ladderMode = 0;       // 0 low-pass, 1 band-pass, 2 high-pass
    SvfDisplaySnapshot values; // cutoff and resonance positions, mapped resonance, morph (0 for the ladder)

    bool sameAs (const DualDisplayFilter& other) const noexcept
    {
        return on == other.on && type == other.type && ladderMode == other.ladderMode && values.sameAs (other.values);
    }
};

/** What the dual engine posts for its display, once per block in which it changed. */
struct DualDisplaySnapshot
{
    std::array<DualDisplayFilter, 2> filters {};
};

/** The dual panel's response: the display biquads (b0, b1, b2, a0, a1, a2 for 44100 Hz, as the
    SVF panel draws them) of the filters that are on, in one vector: F1 alone gives its six
    coefficients then 0, F2 alone its six then 1, both twelve (F1 first), neither none. An SVF
    filter draws its morphed response, a ladder filter the plain shape of its mode. */
class Filter_DualDisplay : public QoEngineDisplay<DualDisplaySnapshot, std::vector<float>>
{
public:
    /** One filter's six coefficients; none for a type other than SVF or ladder. [message thread] */
    static std::vector<float> filterCoefs (const DualDisplayFilter& filter);

protected:
    /** [message thread] */
    std::vector<float> compute (const DualDisplaySnapshot& snapshot) const override;
};
