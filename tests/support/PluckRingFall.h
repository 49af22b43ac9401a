#pragma once

#include <cmath>
#include <complex>

/** How far a pluck resonator's ring at its note f falls, in dB, over `seconds`. The per-period
    gain falls 60 dB in the decay time counted in periods of the note, but the ring passes the
    gain once a loop length (the loop delay plus one sample), which the filters' phase allowance
    makes differ from the period. Each pass, the 50 Hz DC blocker (a bilinear one-pole
    high-pass) and the line's linear read at the loop's fractional delay take their own shares
    at f. Holds where the blocker's response hardly changes across the ring's bandwidth (a few
    hundred hertz and up). */
namespace plucktest
{
inline double ringFallDb (double rate, double f, double loopDelay, double decaySeconds, double seconds)
{
    const auto pi = 3.141592653589793;
    const auto toDb = [] (double gain) { return 20.0 * std::log10 (gain); };
    const auto loop = loopDelay + 1.0;
    const auto fraction = loopDelay - std::floor (loopDelay);
    const auto w = 2.0 * pi * f / rate;
    const auto t = std::tan (0.5 * w), g = std::tan (pi * 50.0 / rate);
    const auto blocker = t / std::sqrt (t * t + g * g);
    const auto linearRead = std::abs ((1.0 - fraction) + fraction * std::polar (1.0, -w));
    const auto passes = seconds * rate / loop;
    return passes * (-60.0 * (rate / f) / (decaySeconds * rate) + toDb (blocker) + toDb (linearRead));
}
} // namespace plucktest
