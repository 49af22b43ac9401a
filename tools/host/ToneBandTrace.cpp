#include "ToneBandTrace.h"

#include <algorithm>
#include <cmath>

namespace
{
/** A window this far from the one before has left its level (dB). */
constexpr double leaving = 0.05;
} // namespace

namespace ToneBandTrace
{
juce::AudioBuffer<float> tone (double seconds, double rate, const std::function<double (double)>& amplitude)
{
    juce::AudioBuffer<float> buffer (2, (int) std::lround (seconds * rate));
    const auto w = juce::MathConstants<double>::twoPi * toneHz / rate;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto x = (float) (amplitude ((double) i / rate) * std::sin (w * (double) i));
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    return buffer;
}

std::vector<double> levelsDb (const juce::AudioBuffer<float>& signal, double rate)
{
    // The tone's amplitude in each window from its correlation with a cosine and a sine there.
    const auto w = juce::MathConstants<double>::twoPi * toneHz / rate;
    const auto window = (int) std::lround (windowSeconds * rate);
    std::vector<double> levels;
    for (int start = 0; start + window <= signal.getNumSamples(); start += window)
    {
        double re = 0.0, im = 0.0;
        for (int i = start; i < start + window; ++i)
        {
            const auto x = (double) signal.getSample (0, i);
            re += x * std::cos (w * (double) i);
            im += x * std::sin (w * (double) i);
        }
        const auto amplitude = 2.0 * std::hypot (re, im) / (double) window;
        levels.push_back (std::max (floorDb, 20.0 * std::log10 (std::max (amplitude, 1.0e-12))));
    }
    return levels;
}

std::vector<double> gainsDb (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double rate)
{
    auto gains = levelsDb (output, rate);
    const auto in = levelsDb (input, rate);
    for (size_t i = 0; i < gains.size() && i < in.size(); ++i)
        gains[i] -= in[i];
    return gains;
}

std::vector<double> risingCrossings (const std::vector<double>& trace)
{
    std::vector<double> times;
    if (trace.empty())
        return times;
    const auto [low, high] = std::minmax_element (trace.begin(), trace.end());
    const auto mid = 0.5 * (*low + *high), armed = *low + 0.25 * (*high - *low);
    auto wasLow = false;
    for (size_t i = 1; i < trace.size(); ++i)
    {
        wasLow = wasLow || trace[i - 1] < armed;
        if (wasLow && trace[i - 1] < mid && trace[i] >= mid)
        {
            const auto fraction = (mid - trace[i - 1]) / (trace[i] - trace[i - 1]);
            times.push_back (((double) i - 1.0 + fraction) * windowSeconds);
            wasLow = false;
        }
    }
    return times;
}

double meanSpacing (const std::vector<double>& times)
{
    return times.size() < 2 ? 0.0 : (times.back() - times.front()) / (double) (times.size() - 1);
}

int HeldSteps::distinctLevels (double apart) const
{
    std::vector<double> sorted (levels);
    std::sort (sorted.begin(), sorted.end());
    int count = sorted.empty() ? 0 : 1;
    for (size_t i = 1; i < sorted.size(); ++i)
        count += sorted[i] - sorted[i - 1] > apart ? 1 : 0;
    return count;
}

HeldSteps heldSteps (const std::vector<double>& trace, double jump)
{
    // A jump may spread over a few windows while the filter glides: those windows are one jump,
    // timed from the window where the level leaves the one before (a window or two ahead of its
    // steepest part).
    const auto moves = [&] (size_t i, double by) { return i > 0 && i < trace.size() && std::abs (trace[i] - trace[i - 1]) > by; };
    std::vector<std::pair<size_t, size_t>> groups; // first and last window of each jump
    for (size_t i = 1; i < trace.size(); ++i)
        if (moves (i, jump) && ! moves (i - 1, jump))
        {
            auto first = i, last = i;
            while (moves (last + 1, jump))
                ++last;
            for (int k = 0; k < 2 && moves (first - 1, leaving); ++k)
                --first;
            groups.emplace_back (first, last);
        }

    HeldSteps steps;
    for (size_t g = 1; g < groups.size(); ++g)
    {
        const auto from = groups[g - 1].second, to = groups[g].first;
        steps.lengths.push_back ((double) (to - groups[g - 1].first) * windowSeconds);
        // The filter's glide into the new level takes some windows: the later half holds.
        const auto [low, high] = std::minmax_element (trace.begin() + (long) (from + to) / 2, trace.begin() + (long) juce::jmax (to, from + 1));
        steps.spreads.push_back (*high - *low);
        double sum = 0.0;
        for (auto i = from; i < to; ++i)
            sum += trace[i];
        steps.levels.push_back (sum / (double) juce::jmax ((size_t) 1, to - from));
    }
    return steps;
}
} // namespace ToneBandTrace
