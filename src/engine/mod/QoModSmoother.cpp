#include "engine/mod/QoModSmoother.h"

#include "model/shared/SharedTable.h"

#include <cmath>

namespace
{
constexpr float minAmount = 1.0e-5f;
constexpr float minSeconds = 1.0e-6f;
} // namespace

void QoModSmoother::setAmount (float amount, const SharedTable& tables) noexcept
{
    b = 0.0f;
    a = 0.0f;
    if (amount <= minAmount)
        return;

    const auto seconds = tables.lut18.processSample (amount);
    if (seconds <= minSeconds)
        return;

    b = std::exp (-juce::MathConstants<float>::twoPi / (rate * seconds));
    a = 1.0f - b;
}

void QoModSmoother::process (float* samples, int n) noexcept
{
    if (b <= 0.0f)
        return;

    auto previous = memory;
    for (int i = 0; i < n; ++i)
        samples[i] = previous = a * samples[i] + b * previous;
    memory = previous;
}
