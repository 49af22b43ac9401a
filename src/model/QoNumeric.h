#pragma once

#include <cmath>
#include <limits>

namespace qo
{
/** Truncation toward zero for values read from trees and files. A damaged file can carry NaN or
    values beyond the int range, for which a plain conversion is undefined: those saturate, and
    NaN gives 0. */
inline int truncateToInt (float value) noexcept
{
    if (std::isnan (value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return (int) value;
}
} // namespace qo
