#include "engine/fx/CalcUtils.h"

#include <array>

namespace CalcUtils
{
namespace
{
    // Length of one step in bars, by division index.
    constexpr std::array<float, 15> barsPerStep { 128.0f, 64.0f, 32.0f, 16.0f, 8.0f, 4.0f, 2.0f, 1.0f,
                                                  1.0f / 2.0f, 1.0f / 4.0f, 1.0f / 8.0f, 1.0f / 16.0f,
                                                  1.0f / 32.0f, 1.0f / 64.0f, 1.0f / 128.0f };

    constexpr float tripletFactor = 0.666667f;
    constexpr float dottedFactor = 1.5f;
    constexpr float outOfRangeRateHz = 0.0625f;
} // namespace

float getStaepSqSyncedRateHz (int division, int clockType, float bpm) noexcept
{
    const auto factor = clockType == 2 ? dottedFactor : (clockType == 1 ? tripletFactor : 1.0f);

    if (division < 0 || division >= (int) barsPerStep.size())
        return outOfRangeRateHz;

    const auto barSeconds = (60.0f / bpm) * 4.0f;
    const auto stepSeconds = barSeconds * barsPerStep[(size_t) division] * factor;
    return (1.0f / stepSeconds) * 0.0625f;
}
} // namespace CalcUtils
