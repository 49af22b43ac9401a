#pragma once

#include <algorithm>
#include <functional>

/** Two renders of one signal compared sample by sample, where some stretches (gate ramps) may
    start a sample apart and so differ by up to one ramp step, and the rest must agree. */
namespace rampdifferences
{
struct Worst
{
    float outside = 0.0f; ///< largest difference outside the ramps
    int outsideAt = -1;   ///< where it lies
    float inside = 0.0f;  ///< largest difference inside the ramps
};

/** The largest differences over samples from .. to − 1. */
inline Worst over (int from, int to, const std::function<float (int)>& differenceAt, const std::function<bool (int)>& inRamp)
{
    Worst worst;
    for (int i = from; i < to; ++i)
    {
        const auto difference = differenceAt (i);
        if (inRamp (i))
        {
            worst.inside = std::max (worst.inside, difference);
        }
        else if (difference > worst.outside)
        {
            worst.outside = difference;
            worst.outsideAt = i;
        }
    }
    return worst;
}
} // namespace rampdifferences
