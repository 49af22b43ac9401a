#include "DemoSong.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** One bar's chord (pad notes) and bass root, as MIDI notes. */
struct Chord
{
    std::array<int, 4> pad;
    int bassRoot;
};

constexpr std::array<Chord, 4> progression { {
    { { 57, 60, 64, 67 }, 45 }, // A minor 7
    { { 53, 57, 60, 64 }, 41 }, // F major 7
    { { 55, 60, 64, 67 }, 48 }, // C
    { { 55, 59, 62, 67 }, 43 }, // G
} };

// The loop's sixteenth-note steps: hits, and bass notes as (step, length in steps).
constexpr std::initializer_list<int> kickSteps { 0, 7, 10 };
constexpr std::initializer_list<int> snareSteps { 4, 12 };
constexpr std::array<std::pair<int, int>, 5> bassNotes { { { 0, 3 }, { 3, 3 }, { 7, 3 }, { 10, 4 }, { 14, 2 } } };

double hz (double midiNote) { return 440.0 * std::pow (2.0, (midiNote - 69.0) / 12.0); }

/** A sawtooth with its step smoothed by a polynomial band-limited step, so it does not alias. */
double polyBlepSaw (double phase, double increment)
{
    auto saw = 2.0 * phase - 1.0;
    if (phase < increment)
    {
        const auto t = phase / increment;
        saw -= t + t - t * t - 1.0;
    }
    else if (phase > 1.0 - increment)
    {
        const auto t = (phase - 1.0) / increment;
        saw -= t * t + t + t + 1.0;
    }
    return saw;
}

/** Writes voices into a stereo buffer. */
class Mixer
{
public:
    Mixer (juce::AudioBuffer<float>& target, double sampleRate) : out (target), rate (sampleRate) {}

    /** Adds voice (a function of the time in seconds since its start) for seconds from sample
        start, panned with an equal-power law (0 left, 0.5 centre, 1 right). */
    template <typename Voice>
    void add (int start, double seconds, float pan, Voice&& voice)
    {
        const auto end = juce::jmin (out.getNumSamples(), start + (int) (seconds * rate));
        const float gains[] = { std::sqrt (1.0f - pan), std::sqrt (pan) };
        for (int i = start; i < end; ++i)
        {
            const auto x = (float) voice ((i - start) / rate);
            out.addSample (0, i, gains[0] * x);
            out.addSample (1, i, gains[1] * x);
        }
    }

    juce::Random noise { 7 };

private:
    juce::AudioBuffer<float>& out;
    double rate;
};

void addKick (Mixer& mix, int start)
{
    mix.add (start, 0.45, 0.5f, [phase = 0.0, last = 0.0] (double t) mutable
    {
        // The pitch falls from 160 Hz to 48 Hz within the first few tens of milliseconds.
        const auto f = 48.0 + 112.0 * std::exp (-t / 0.025);
        phase += f * (t - last);
        last = t;
        return 0.75 * std::exp (-t / 0.16) * std::sin (twoPi * phase);
    });
}

void addSnare (Mixer& mix, int start)
{
    mix.add (start, 0.3, 0.45f, [&mix] (double t)
    {
        const auto white = (double) mix.noise.nextFloat() * 2.0 - 1.0;
        return 0.35 * std::exp (-t / 0.05) * std::sin (twoPi * 185.0 * t) + 0.05 * std::exp (-t / 0.06) * white;
    });
}

void addHat (Mixer& mix, int start)
{
    mix.add (start, 0.08, 0.6f, [&mix, previous = 0.0] (double t) mutable
    {
        const auto white = (double) mix.noise.nextFloat() * 2.0 - 1.0;
        const auto hiss = white - previous;
        previous = white;
        return 0.03 * std::exp (-t / 0.014) * hiss;
    });
}

void addBass (Mixer& mix, int start, double seconds, int note)
{
    const auto f = hz (note);
    mix.add (start, seconds, 0.5f, [f, seconds] (double t)
    {
        const auto envelope = juce::jmin (1.0, t / 0.005, (seconds - t) / 0.01) * (0.6 + 0.4 * std::exp (-t / 0.08));
        return 0.3 * envelope * (std::sin (twoPi * f * t) + 0.3 * std::sin (2.0 * twoPi * f * t));
    });
}

/** A bar of one chord: each note as two sawtooths seven cents either side of it, one left and
    one right. */
void addPad (Mixer& mix, int start, double seconds, double rate, const std::array<int, 4>& notes)
{
    for (const auto note : notes)
        for (const auto side : { -1, 1 })
        {
            const auto increment = hz (note + side * 0.07) / rate;
            mix.add (start, seconds, side < 0 ? 0.2f : 0.8f, [increment, seconds, phase = 0.0] (double t) mutable
            {
                const auto envelope = juce::jmin (1.0, t / 0.03, (seconds - t) / 0.04);
                const auto y = polyBlepSaw (phase, increment);
                phase += increment;
                phase -= std::floor (phase);
                return 0.045 * envelope * y;
            });
        }
}
} // namespace

namespace demosong
{
juce::AudioBuffer<float> make (double bpm, double sampleRate, int bars)
{
    const auto stepSeconds = 60.0 / bpm / 4.0;
    const auto stepSamples = stepSeconds * sampleRate;
    const auto barSamples = (int) std::lround (stepSamples * stepsPerBar);

    juce::AudioBuffer<float> out (2, barSamples * (bars + 1));
    out.clear();
    Mixer mix (out, sampleRate);
    const auto at = [stepSamples] (int bar, int step) { return (int) std::lround ((bar * stepsPerBar + step) * stepSamples); };

    for (int bar = 0; bar < bars; ++bar)
    {
        const auto& chord = progression[(size_t) bar % progression.size()];
        addPad (mix, at (bar, 0), stepSeconds * stepsPerBar, sampleRate, chord.pad);
        for (const auto& [step, length] : bassNotes)
            addBass (mix, at (bar, step), stepSeconds * length, chord.bassRoot);
        for (const auto step : kickSteps)
            addKick (mix, at (bar, step));
        for (const auto step : snareSteps)
            addSnare (mix, at (bar, step));
        for (int step = 0; step < stepsPerBar; step += 2)
            addHat (mix, at (bar, step));
    }

    // Peaks at -3 dBFS, whatever the voices add up to.
    const auto peak = out.getMagnitude (0, out.getNumSamples());
    if (peak > 0.0f)
        out.applyGain (0.708f / peak);
    return out;
}
} // namespace demosong
