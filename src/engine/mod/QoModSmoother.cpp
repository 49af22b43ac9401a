#include "engine/mod/QoModSmoother.h"

#include <cmath>

void QoModSmoother::setAmount (float amount, const juce::dsp::LookupTableTransform<float>& timeCurve) noexcept
{
    b = a = 0.0f;
    if (amount <= 1.0e-5f)
        return;

    const auto seconds = timeCurve.processSample (amount);
    if (seconds <= 1.0e-6f)
        return;

    b = (float) std::exp (-juce::MathConstants<double>::twoPi / (sampleRate * (double) seconds));
    a = 1.0f - b;
}

void QoModSmoother::process (float* samples, int n) noexcept
{
    if (b <= 0.0f)
        return;

    // The state and coefficients in locals: a store to samples may alias the members, which
    // would reload them inside the recursion.
    const auto inputWeight = a, memoryWeight = b;
    auto state = memory;
    for (int i = 0; i < n; ++i)
    {
        state = inputWeight * samples[i] + memoryWeight * state;
        samples[i] = state;
    }
    memory = state;
}
