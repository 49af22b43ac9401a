#include "engine/fx/units/DelayTestSupport.h"
#include "engine/fx/units/QoFilterDlEngine.h"
#include "support/SineFit.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
using delaytest::DelayHarness;

constexpr FxId filterDelay = 6;

/** |H| of the bilinear band-pass (s/Q) / (s² + s/Q + 1) centred at f0, at f and rate fs. */
double bandPassGain (double f, double f0, double q, double fs)
{
    const auto w = std::tan (juce::MathConstants<double>::pi * f / fs) / std::tan (juce::MathConstants<double>::pi * f0 / fs);
    return (w / q) / std::sqrt ((1.0 - w * w) * (1.0 - w * w) + (w / q) * (w / q));
}

/** Amplitude of the steady wet output of a sine through the filter delay (a 1/16 note at
    120 bpm: a whole 6000 samples, so the ring's linear interpolation leaves the sine alone; no
    feedback). */
double wetGain (float frequencyPos, float widthPos, float gainPos, double hz)
{
    DelayHarness h (filterDelay);
    auto& f = h.models.fx.filterDl;
    h.record.syncOn = true;
    h.record.syncDivision.value = 3.0f;
    h.record.clockType = 0;
    f.filterCenter.value = frequencyPos;
    f.filterWidth.value = widthPos;
    f.filterGain.value = gainPos;

    auto signal = delaytest::sines (72000, hz, 0.25f);
    h.run (signal);

    filtertest::SineFit fit;
    for (int i = 48000; i < 72000; ++i)
    {
        const auto w = juce::MathConstants<double>::twoPi * hz * i / delaytest::rate;
        fit.add (std::sin (w), std::cos (w), signal.left[(size_t) i]);
    }
    return std::abs (fit.gain (0.25));
}
} // namespace

TEST (QoFilterDlEngine, EchoesPassTheBandPassOfItsLaw)
{
    // Centre 50 · 240^f Hz, unity gain there; Q from the width curve 0.05 + 1.55 (128^(1 − w)
    // − 1) / 127; the loop's open 20 Hz high-pass and 20 kHz low-pass act too. The output gain
    // is 24 · r − 12 dB on the wet signal.
    struct Case
    {
        const char* name;
        float frequencyPos, widthPos, gainPos;
        double hz, q, decibels;
    };
    const Case cases[] = {
        { "centre 774.6 Hz, narrow", 0.5f, 0.0f, 0.5f, 774.6, 1.6, 0.0 },
        { "an octave above", 0.5f, 0.0f, 0.5f, 1549.2, 1.6, 0.0 },
        { "an octave below, middle width", 0.5f, 0.5f, 0.5f, 387.3, 0.05 + 1.55 * (std::sqrt (128.0) - 1.0) / 127.0, 0.0 },
        { "lowest centre 50 Hz", 0.0f, 0.0f, 0.5f, 50.0, 1.6, 0.0 },
        { "top centre 12 kHz, output −12 dB", 1.0f, 0.0f, 0.0f, 12000.0, 1.6, -12.0 },
        { "output +12 dB", 0.5f, 0.0f, 1.0f, 774.6, 1.6, 12.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto centre = QoFilterDlEngine::centreHzFor (juce::jlimit (0.0000001f, 0.9999999f, c.frequencyPos));
        const auto expected = bandPassGain (c.hz, centre, c.q, delaytest::rate) * delaytest::firstOrderGain (c.hz, 20.0, true)
                              * delaytest::firstOrderGain (c.hz, 20000.0, false) * std::pow (10.0, c.decibels / 20.0);
        EXPECT_NEAR (wetGain (c.frequencyPos, c.widthPos, c.gainPos, c.hz), expected, 0.01 * expected);
    }
}

TEST (QoFilterDlEngine, ThePanelGetsTheWiderDisplayLawWhenThePositionsMove)
{
    // Frequency 1 and width 0 draw at 50 · 360 = 18 kHz with Q 2.5 on a 44.1 kHz biquad:
    // unity gain at the centre, −3 dB where |w − 1/w| = 1/Q.
    DelayHarness h (filterDelay);
    auto& f = h.models.fx.filterDl;
    f.filterCenter.value = 1.0f;
    f.filterWidth.value = 0.0f;
    f.dispChanged = false;
    h.impulse (512);
    h.unit->syncOwnParts();
    ASSERT_TRUE (f.dispChanged.load());

    const auto gainAt = [&f] (double hz)
    {
        const auto z = std::polar (1.0, juce::MathConstants<double>::twoPi * hz / 44100.0);
        std::array<double, 6> k {};
        std::copy (f.dispCoefs.begin(), f.dispCoefs.end(), k.begin());
        return std::abs ((k[0] + k[1] / z + k[2] / (z * z)) / (k[3] + k[4] / z + k[5] / (z * z)));
    };
    const auto centre = 50.0 * 360.0 * 0.99999994; // the position is held just below 1
    EXPECT_NEAR (gainAt (centre), 1.0, 1.0e-3);
    EXPECT_NEAR (gainAt (centre / 2.0), bandPassGain (centre / 2.0, centre, 2.5, 44100.0), 1.0e-3);

    // Unchanged knobs post nothing new.
    f.dispChanged = false;
    h.impulse (2048);
    h.unit->syncOwnParts();
    EXPECT_FALSE (f.dispChanged.load());
}
