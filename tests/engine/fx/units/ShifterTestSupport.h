#pragma once

#include "engine/fx/FxRackTestSupport.h"
#include "support/SineFit.h"

#include <gtest/gtest.h>

/** Drives the pitch, frequency and ring units through their records' tree properties, as the
    editor writes them, and measures the tones that come out. */
namespace shiftertest
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;
constexpr double rate = fxracktest::sampleRate;

/** Writes a unit property ("F_F1_" + "d0") into the unit's child of the FX tree. */
inline void setProperty (UnitHarness& unit, const juce::String& head, const juce::String& suffix, double value)
{
    unit.models.fxTree.getOrCreateChildWithName (head, nullptr).setProperty (head + suffix, value, nullptr);
}

/** A unit sine at hz on both channels, `seconds` long, run through the unit. */
inline StereoSignal runSine (UnitHarness& unit, double hz, double seconds)
{
    auto signal = StereoSignal::sines ((int) (seconds * rate), hz, 1.0f, hz, 1.0f);
    unit.run (signal);
    return signal;
}

/** Amplitude of the tone at hz over the last second: whole cycles of every whole-hertz
    difference, so the fits of whole-hertz tones keep apart. */
inline double amplitudeAt (const std::vector<float>& y, double hz)
{
    const auto length = (int) rate;
    return std::abs (filtertest::toneAt (y.data(), (int) y.size() - length, length, hz, rate));
}

/** With the power off, the output glides to the dry input within the 0.05 s mixer ramp (and
    the 8 ms gate ramps of a unit the road passes around). */
inline void expectDryAfterPowerOff (UnitHarness& unit, const juce::String& head)
{
    runSine (unit, 440.0, 0.2);
    setProperty (unit, head, "a0", 0.0);
    auto later = runSine (unit, 440.0, 0.1);
    const auto dry = StereoSignal::sines ((int) later.left.size(), 440.0, 1.0f, 440.0, 1.0f);
    for (size_t i = later.left.size() - 512; i < later.left.size(); ++i)
    {
        ASSERT_NEAR (later.left[i], dry.left[i], 1.0e-3f) << i;
        ASSERT_NEAR (later.right[i], dry.right[i], 1.0e-3f) << i;
    }
}
} // namespace shiftertest
