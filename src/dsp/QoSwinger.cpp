/*
 * Fills the phase-warp table with two straight segments per pair of steps, meeting where the
 * position equals the amount. The new curve is computed in scratch and then copied to the table
 * that warp() reads; an unchanged amount costs one comparison.
 */
#include "dsp/QoSwinger.h"

#include <algorithm>
#include <cmath>

namespace qo::qodsp
{
template <typename FloatType>
FloatType QoSwinger<FloatType>::amountForShuffleCurve (FloatType curveValue) noexcept
{
    if (curveValue == FloatType (0.5))
        return FloatType (1);

    return swingLow + curveValue * (swingHigh - swingLow);
}

template <typename FloatType>
void QoSwinger<FloatType>::updateSwingTable() noexcept
{
    if (amount == lastAmount)
        return;

    lastAmount = amount;
    const auto s = amount;
    const auto pairsPerCycle = FloatType (numSteps / 2);

    for (int k = 0; k < numPoints; ++k)
    {
        const auto x = FloatType (k) / FloatType (numPoints - 1) * pairsPerCycle;
        const auto pair = std::floor (x);
        const auto u = FloatType (2) * std::fmod (x, FloatType (1)); // position inside the pair, in steps

        // With s = 1.25, u = 0.625 gives 0.5 and u = 1.625 gives 1 + 0.375 / 0.75 = 1.5.
        const auto y = u >= s ? warpMid + (u - s) * (warpEnd - warpMid) / (warpEnd - s)
                              : warpStart + (u - warpStart) * (warpMid - warpStart) / (s - warpStart);

        scratch[(size_t) k] = (FloatType (2) * pair + y) / FloatType (numSteps);
    }

    std::copy (scratch.begin(), scratch.end(), table.begin());
    // warp() also reads entry i + 1 at i = 511; at phase 1 that entry's weight is 0, so the result
    // stays 1.
    table[(size_t) numPoints] = scratch[0];
}

template class QoSwinger<float>;
} // namespace qo::qodsp
