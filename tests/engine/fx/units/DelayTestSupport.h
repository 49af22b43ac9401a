#pragma once

#include "engine/fx/FxRackTestSupport.h"

#include <cmath>
#include <vector>

namespace delaytest
{
constexpr double rate = 48000.0;

/** The shared controls of a delay type's record. */
inline DelayDataBase& recordOf (FxDataHandler& fx, FxId id)
{
    switch (id)
    {
        case 2: return fx.grnDl;
        case 3: return fx.resoDl;
        case 4: return fx.modDl;
        case 5: return fx.mTapDl;
        case 6: return fx.filterDl;
        default: return fx.smpDl;
    }
}

/** A delay unit at 48 kHz with the shared controls set for clean measurements: free time,
    full wet, unity input level, open loop filters, no feedback unless a test sets it. */
struct DelayHarness : fxracktest::UnitHarness
{
    explicit DelayHarness (FxId id, int channels = 2) : UnitHarness (id, rate, channels), record (recordOf (models.fx, id))
    {
        record.syncOn = false;
        record.time.value = 0.5f;
        record.feedback.value = 0.0f;
        record.mix.value = 1.0f;
        record.inputGain.value = 60.0f / 66.0f; // 0 dB
        record.hpCutoff.value = 0.0f;
        record.lpCutoff.value = 1.0f;
        // The cutoff ramps move one step per block from where prepare left them; once they
        // stand at the controls, a reset starts the measurement from a silent delay.
        fxracktest::StereoSignal silence (64 * fxracktest::maxBlock);
        run (silence);
        unit->reset();
    }

    /** Lets a second of silence pass, so the controls' glides stand at their targets, then
        resets: a measurement after it starts from a silent delay at the current settings. */
    void settle()
    {
        fxracktest::StereoSignal silence ((int) rate);
        run (silence);
        unit->reset();
    }

    /** Runs a signal in 512-sample blocks and returns it, processed. */
    fxracktest::StereoSignal render (fxracktest::StereoSignal signal)
    {
        run (signal);
        return signal;
    }

    /** An impulse on the chosen channels at sample 0, followed by silence. */
    fxracktest::StereoSignal impulse (int length, bool left = true, bool right = true)
    {
        fxracktest::StereoSignal signal (length);
        signal.left[0] = left ? 1.0f : 0.0f;
        signal.right[0] = right ? 1.0f : 0.0f;
        return render (signal);
    }

    DelayDataBase& record;
};

/** The same sine on both channels, at the delays' test rate. */
inline fxracktest::StereoSignal sines (int length, double hz, float amplitude)
{
    fxracktest::StereoSignal s (length);
    for (int i = 0; i < length; ++i)
        s.left[(size_t) i] = s.right[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate);
    return s;
}

/** Index and value of the largest magnitude within [from, to). */
struct Peak
{
    int index = -1;
    float value = 0.0f;
};

inline Peak peakIn (const std::vector<float>& samples, int from, int to)
{
    Peak p;
    for (int i = from; i < std::min (to, (int) samples.size()); ++i)
        if (std::abs (samples[(size_t) i]) > std::abs (p.value))
            p = { i, samples[(size_t) i] };
    return p;
}

/** Sum of the samples within `halfWidth` of a position: the area of an echo, which the loop
    filters spread over a few samples without changing it much. */
inline double areaAround (const std::vector<float>& samples, int centre, int halfWidth)
{
    double sum = 0.0;
    for (int i = std::max (0, centre - halfWidth); i <= std::min (centre + halfWidth, (int) samples.size() - 1); ++i)
        sum += samples[(size_t) i];
    return sum;
}

/** |H| at f of a bilinear first-order high-pass or low-pass with cutoff fc, at the test rate. */
inline double firstOrderGain (double f, double fc, bool highPass)
{
    const auto w = std::tan (juce::MathConstants<double>::pi * f / rate) / std::tan (juce::MathConstants<double>::pi * fc / rate);
    return (highPass ? w : 1.0) / std::sqrt (1.0 + w * w);
}

/** The area an echo of unit area keeps within `halfWidth` samples of its peak after the open
    loop filters: the 20 Hz high-pass's step response, ((1 − g) / (1 + g))^n with
    g = tan (π · 20 / fs); the 20 kHz low-pass has settled within a few samples. */
inline double loopArea (int halfWidth)
{
    const auto g = std::tan (juce::MathConstants<double>::pi * 20.0 / rate);
    return std::pow ((1.0 - g) / (1.0 + g), halfWidth);
}

/** Delay in samples of the echo centred in [from, to), as its centre of gravity (a fractional
    delay spreads the echo over neighbouring samples); the energy weights the positions. */
inline double echoCentre (const std::vector<float>& samples, int from, int to)
{
    double sum = 0.0, weighted = 0.0;
    for (int i = from; i < std::min (to, (int) samples.size()); ++i)
    {
        const auto e = (double) samples[(size_t) i] * samples[(size_t) i];
        sum += e;
        weighted += e * i;
    }
    return sum > 0.0 ? weighted / sum : -1.0;
}
/** The frequency in [loHz, hiHz] where the spectrum of samples [from, to) peaks, from a DFT
    scan in 1 Hz steps refined by a parabola through the three highest points. */
inline double dominantHz (const std::vector<float>& samples, int from, int to, double loHz, double hiHz)
{
    // Goertzel's recursion: the DFT power at one frequency without a sine per sample.
    auto power = [&] (double hz)
    {
        const auto k = 2.0 * std::cos (juce::MathConstants<double>::twoPi * hz / rate);
        double s1 = 0.0, s2 = 0.0;
        for (int i = from; i < to; ++i)
        {
            const auto s0 = samples[(size_t) i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return s1 * s1 + s2 * s2 - k * s1 * s2;
    };

    auto best = loHz;
    auto bestPower = -1.0;
    for (auto hz = loHz; hz <= hiHz; hz += 1.0)
        if (const auto p = power (hz); p > bestPower)
        {
            best = hz;
            bestPower = p;
        }

    const auto below = power (best - 1.0), above = power (best + 1.0);
    const auto curvature = below - 2.0 * bestPower + above;
    return curvature < 0.0 ? best + 0.5 * (below - above) / curvature : best;
}
} // namespace delaytest
