#pragma once

#include <algorithm>
#include <array>

namespace qo::qodsp
{
/** The swing table: a phase warp over a cycle of numSteps steps that lengthens the first step
    of every pair to `amount` steps and shortens the second to 2 - amount, leaving the pair
    boundaries in place. An amount of 1 is straight (the identity).

    The table is rebuilt only when the amount changes, into fixed storage, so updating and
    reading it never allocate. [audio thread] for every member after construction. */
template <typename FloatType>
class QoSwinger
{
public:
    static constexpr int numPoints = 512;
    static constexpr int numSteps = 16;

    /** Low and high end of the amount range the shuffle control maps onto; both keep each
        step of a pair longer than half a step. */
    static constexpr FloatType swingLow = FloatType (0.51);
    static constexpr FloatType swingHigh = FloatType (1.49);

    QoSwinger() = default;

    /** Maps the shuffle curve's output (0..1) onto a swing amount: 0.5 gives exactly 1
        (straight), otherwise swingLow + v * (swingHigh - swingLow). */
    static FloatType amountForShuffleCurve (FloatType curveValue) noexcept;

    /** Rebuilds the table when `amount` differs from the amount it was last built for. */
    void updateSwingTable() noexcept;

    /** The warped phase of a phase in 0..1, read from the table. Inline: the step clocks warp
        every sample. */
    FloatType warp (FloatType phase) const noexcept
    {
        const auto index = phase * tableScale;
        // A phase a rounding step outside 0..1 must not read past the table. Once clamped,
        // truncation gives the same index as floor (they differ only below 0).
        const auto i = std::clamp ((int) index, 0, numPoints - 1);

        if (! interpolate)
            return table[(size_t) i];

        const auto a = table[(size_t) i];
        return a + (index - FloatType (i)) * (table[(size_t) i + 1] - a);
    }

    /** Length in steps of the first step of each pair; 1 is straight. */
    FloatType amount = FloatType (1);
    bool interpolate = true;

private:
    static constexpr FloatType warpStart = FloatType (0), warpMid = FloatType (1), warpEnd = FloatType (2);
    static constexpr FloatType tableScale = FloatType (numPoints - 1);

    // 0 can never be a valid amount, so the first update always builds the table.
    FloatType lastAmount = FloatType (0);
    std::array<FloatType, numPoints + 1> table {};
    std::array<FloatType, numPoints> scratch {};
};

extern template class QoSwinger<float>;
} // namespace qo::qodsp
