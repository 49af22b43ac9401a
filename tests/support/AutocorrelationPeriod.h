#pragma once

/** The period in samples of a signal between start and start + length: the lag of the highest
    autocorrelation peak between half and twice the expected period, refined by a parabola
    through its neighbours. Reads up to 2 · expected + 1 samples past the end of the span.
    Free of the framework so that tests against a hosted plug-in can measure with it too. */
namespace periodtest
{
inline double autocorrelationPeriod (const float* y, int start, int length, double expected)
{
    const auto correlation = [&] (int lag)
    {
        double sum = 0.0;
        for (int i = start; i < start + length; ++i)
            sum += (double) y[i] * y[i + lag];
        return sum;
    };

    auto best = (int) (0.5 * expected);
    auto bestValue = correlation (best);
    for (auto lag = best + 1; lag <= (int) (2.0 * expected); ++lag)
        if (const auto value = correlation (lag); value > bestValue)
        {
            best = lag;
            bestValue = value;
        }

    const auto before = correlation (best - 1), after = correlation (best + 1);
    return best + 0.5 * (before - after) / (before - 2.0 * bestValue + after);
}
} // namespace periodtest
