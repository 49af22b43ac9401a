#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>

/** Bounds the time effects (tape stop, repeat, reverse, envelope trigger) share. */
namespace qoTimeFx
{
/** The controls' clamp before their laws. */
inline constexpr float controlLow = 0.0000001f;
inline constexpr float controlHigh = 0.9999999f;

/** The longest stop or capture any tempo allows; the buffers are sized for it (plus a guard) in
    prepare, so a tempo change never reallocates on the audio thread. */
inline constexpr float capacitySeconds = 5.0f;
inline constexpr int capacityGuard = 512;

/** The longest stop or capture at a tempo: twelve beats, within 2..5 s. [any thread] */
inline float maxSecondsAt (float bpm) noexcept
{
    return juce::jlimit (2.0f, capacitySeconds, 720.0f / std::max (bpm, 10.0f));
}

/** A control plus its modulation, clamped to [controlLow, controlHigh]. [any thread] */
inline float clampControl (float v) noexcept { return juce::jlimit (controlLow, controlHigh, v); }
} // namespace qoTimeFx
