#pragma once

#include <algorithm>
#include <array>
#include <cmath>

/** Self-modulating two-pole low-pass for control signals (dynamic smoothing): two one-pole
    stages share a cutoff that opens with the distance between them, so a large jump glides
    quickly and a small move stays smooth. Two independent channels.

    Per sample: band = |low1 − low2|; g = min(g0 + sensitivity · band, 1);
    low1 += g · (in − low1); low2 += g · (low1 − low2); the output is low2.

    The base frequency is normalised (cycles per sample) and fixed at construction, so the
    glide is counted in samples whatever the rate. [audio thread] */
class QoDynamicSmoother
{
public:
    static constexpr int numChannels = 2;

    /** Zeroes the states and sets the sensitivity and g0 = 2t / (1 + t), t = tan(π · baseFreq). */
    void prepare() noexcept
    {
        sensitivity = 8.0f;
        const auto t = std::tan (3.14159265f * baseFreq);
        g0 = 2.0f * t / (1.0f + t);
        low1 = {};
        low2 = {};
    }

    /** Sets both states of a channel, so its output stands at `value` without a glide. */
    void setState (int channel, float value) noexcept
    {
        low1[(size_t) channel] = value;
        low2[(size_t) channel] = value;
    }

    float processSample (int channel, float input) noexcept
    {
        auto& l1 = low1[(size_t) channel];
        auto& l2 = low2[(size_t) channel];
        const auto g = std::min (g0 + sensitivity * std::abs (l1 - l2), 1.0f);
        l1 += g * (input - l1);
        l2 += g * (l1 - l2);
        return l2;
    }

    float getG0() const noexcept { return g0; }

private:
    float baseFreq = 2.2675737e-05f; // 1 Hz at 44.1 kHz
    float sensitivity = 0.0f;
    float g0 = 0.0f;
    std::array<float, numChannels> low1 {}, low2 {};
};
