#pragma once

#include "support/RackOrderText.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

/** Settings reached live and the same settings brought back into a fresh instance (a saved
    project, a preset) must play the same input the same way once start-up transients have
    passed. The cases and the comparison, shared by the hosted test and the in-process one. Only
    juce_audio_processors is used, so the host kit's JUCE configuration builds this as well. */
namespace samesound
{
constexpr double rate = 48000.0;
constexpr double renderSeconds = 2.0;
constexpr double comparedSeconds = 0.5;

/** How a case sets the live instance up before its first block, as a user would: host
    parameters as the host's automation sets them, then (when given) a saved project of the
    instance loaded with the document edited. */
struct Case
{
    juce::String name;
    std::function<void (juce::AudioProcessor&)> setParameters;
    std::function<void (juce::XmlElement&)> editState;
    /** An engine of the case draws from a random generator seeded anew in each instance: the two
        instances are compared by level and spectrum rather than sample by sample. */
    bool drawsRandom = false;
};

/** A parameter by its name: hosts see our string IDs only as numbers (VST3 hashes them). */
inline void setParameterNamed (juce::AudioProcessor& plugin, const juce::String& name, float normalised)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (256) == name)
            return parameter->setValueNotifyingHost (normalised);

    ADD_FAILURE() << "no parameter named " << name;
}

/** Every parameter but a host's own bypass at a position drawn from seed. */
inline void setEveryParameterAtRandom (juce::AudioProcessor& plugin, int seed)
{
    juce::Random random (seed);
    for (auto* parameter : plugin.getParameters())
        if (parameter != plugin.getBypassParameter() && parameter->getName (64) != "Bypass")
            parameter->setValueNotifyingHost (random.nextFloat());
}

/** Sets an attribute of the named state tree, a child of the document's root. */
inline void setTreeProperty (juce::XmlElement& root, const char* tree, const juce::String& property,
                             const juce::var& value)
{
    auto* element = root.getChildByName (tree);
    ASSERT_NE (element, nullptr) << tree;
    element->setAttribute (property, value.toString());
}

inline std::vector<Case> cases()
{
    std::vector<Case> all;

    // The six filter types, picked through the host parameter "Filter Type" (0 .. 5).
    const char* typeNames[] = { "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator" };
    for (int type = 0; type < 6; ++type)
        all.push_back ({ juce::String ("filter type ") + typeNames[type],
                         [type] (juce::AudioProcessor& p) { setParameterNamed (p, "Filter Type", (float) type / 5.0f); },
                         {} });

    // The resonator bank with its four shared knobs away from their defaults: the filter tree
    // keeps copies of these host parameters at their defaults, which a load must not take.
    all.push_back ({ "filter type Resonator, shared knobs moved", [] (juce::AudioProcessor& p)
                     {
                         setParameterNamed (p, "Filter Type", 1.0f);
                         const std::pair<const char*, float> knobs[] = { { "Resonator Freq", 0.3f }, { "Resonator Decay", 0.8f },
                                                                         { "Resonator Color", 0.3f }, { "Resonator Gain", 0.7f } };
                         for (const auto& [name, value] : knobs)
                             setParameterNamed (p, name, value);
                     },
                     {} });

    for (const auto seed : { 11, 22, 33 })
        all.push_back ({ "every parameter, seed " + juce::String (seed),
                         [seed] (juce::AudioProcessor& p) { setEveryParameterAtRandom (p, seed); }, {} });

    // Each FX unit alone in the rack (the main filter out of it), as a saved project holds it.
    // The grain delay and the pitch shifter start grains at random sizes and the lo-fi unit adds
    // noise, each from a generator seeded anew.
    for (int type = 1; type <= 42; ++type)
        all.push_back ({ "FX unit " + juce::String (type), {},
                         [type] (juce::XmlElement& root)
                         { setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ type })); },
                         type == 2 || type == 20 || type == 25 });

    // The first unit of each modulator type alone in the modulation rack, its output assigned
    // at full depth to the SVF cutoff, which sits half open. The random unit draws its steps
    // from a generator seeded anew.
    const std::pair<const char*, int> modulators[] = { { "LFO", 0 },     { "random", 8 },  { "envelope", 12 },
                                                       { "XY pad", 16 }, { "step", 24 },   { "shaper", 28 },
                                                       { "2D LFO", 32 }, { "macro", 40 },  { "gate", 48 },
                                                       { "math", 52 } };
    for (const auto& [name, modId] : modulators)
        all.push_back ({ juce::String ("modulator ") + name,
                         [] (juce::AudioProcessor& p) { setParameterNamed (p, "SVF Cutoff", 0.5f); },
                         [modId = modId] (juce::XmlElement& root)
                         {
                             setTreeProperty (root, "filtermain", "A1_a1", modId + 1);
                             setTreeProperty (root, "filtermain", "A1_a2", 1.0);
                             setTreeProperty (root, "modmain", "M_Z0_b0", rackorder::modOrderText ({ modId }));
                         },
                         modId == 8 });
    return all;
}

/** Noise on both channels, different on each. */
inline juce::AudioBuffer<float> stereoNoise()
{
    const auto n = (int) (renderSeconds * rate);
    juce::AudioBuffer<float> buffer (2, n);
    juce::Random random (68);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            buffer.setSample (ch, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

inline double toDb (double ratio) { return 20.0 * std::log10 (juce::jmax (ratio, 1.0e-15)); }

/** The compared window: the last comparedSeconds of a render. */
struct Window
{
    int start, length;
};

inline Window lastWindow (const juce::AudioBuffer<float>& buffer)
{
    const auto length = (int) (comparedSeconds * rate);
    return { buffer.getNumSamples() - length, length };
}

inline double rms (const juce::AudioBuffer<float>& buffer, Window w)
{
    double sum = 0.0;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = w.start; i < w.start + w.length; ++i)
            sum += (double) buffer.getSample (ch, i) * buffer.getSample (ch, i);
    return std::sqrt (sum / (double) juce::jmax (1, w.length * buffer.getNumChannels()));
}

/** The level of the difference over the compared window against the level of the live output
    there, in dB (against full scale when the live output is silent). */
inline double relativeDifferenceDb (const juce::AudioBuffer<float>& live, const juce::AudioBuffer<float>& restored)
{
    const auto w = lastWindow (live);
    juce::AudioBuffer<float> difference (live.getNumChannels(), live.getNumSamples());
    for (int ch = 0; ch < live.getNumChannels(); ++ch)
        for (int i = 0; i < live.getNumSamples(); ++i)
            difference.setSample (ch, i, live.getSample (ch, i) - restored.getSample (ch, i));
    const auto level = rms (live, w);
    return toDb (rms (difference, w) / (level > 0.0 ? level : 1.0));
}

/** Levels (dB) over the compared window in octave bands around 125 Hz .. 16 kHz, each band a
    fourth-order band-pass: two passes of the textbook constant-peak biquad band-pass of Q 1.4,
    run from the render's start so that it has settled by the window. */
inline std::vector<double> octaveLevels (const juce::AudioBuffer<float>& buffer)
{
    const auto w = lastWindow (buffer);
    std::vector<double> levels;
    for (double centre = 125.0; centre < 20000.0; centre *= 2.0)
    {
        const auto omega = juce::MathConstants<double>::twoPi * centre / rate;
        const auto alpha = std::sin (omega) / (2.0 * 1.4), a0 = 1.0 + alpha;
        const double b0 = alpha / a0, a1 = -2.0 * std::cos (omega) / a0, a2 = (1.0 - alpha) / a0;
        double sum = 0.0;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            double x1[2] {}, x2[2] {}, y1[2] {}, y2[2] {};
            for (int i = 0; i < w.start + w.length; ++i)
            {
                double x = buffer.getSample (ch, i);
                for (int pass = 0; pass < 2; ++pass)
                {
                    const auto y = b0 * x - b0 * x2[pass] - a1 * y1[pass] - a2 * y2[pass];
                    x2[pass] = x1[pass], x1[pass] = x, y2[pass] = y1[pass], y1[pass] = y;
                    x = y;
                }
                if (i >= w.start)
                    sum += x * x;
            }
        }
        levels.push_back (10.0 * std::log10 (juce::jmax (sum / (double) (buffer.getNumChannels() * w.length), 1.0e-20)));
    }
    return levels;
}

/** Expects the brought-back output to match the live one: within −100 dB relative over the
    compared window, or, for a case that draws random numbers, in level within 1 dB and in every
    octave band within 3 dB. Prints the figures. */
inline void expectSameSound (const Case& c, const juce::String& road, const juce::AudioBuffer<float>& live,
                             const juce::AudioBuffer<float>& broughtBack)
{
    if (! c.drawsRandom)
    {
        const auto differenceDb = relativeDifferenceDb (live, broughtBack);
        const auto liveLevelDb = toDb (rms (live, lastWindow (live)));
        std::cout << c.name << ", " << road << ": differs by " << differenceDb << " dB (live output at "
                  << liveLevelDb << " dBFS)\n";
        EXPECT_LT (differenceDb, -100.0) << c.name << ", " << road;
        EXPECT_GT (liveLevelDb, -200.0) << c.name << ": the live output is digital silence";
        return;
    }

    const auto w = lastWindow (live);
    const auto levelDb = toDb (rms (broughtBack, w) / rms (live, w));
    const auto liveBands = octaveLevels (live), broughtBackBands = octaveLevels (broughtBack);
    double worstBandDb = 0.0;
    for (size_t b = 0; b < liveBands.size(); ++b)
        worstBandDb = juce::jmax (worstBandDb, std::abs (broughtBackBands[b] - liveBands[b]));
    std::cout << c.name << ", " << road << " (draws random numbers: compared by level and spectrum): level "
              << levelDb << " dB, worst octave band " << worstBandDb << " dB\n";
    EXPECT_NEAR (levelDb, 0.0, 1.0) << c.name << ", " << road;
    EXPECT_LT (worstBandDb, 3.0) << c.name << ", " << road;
}
} // namespace samesound
