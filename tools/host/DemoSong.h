#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The demo's input, made in code: a drum loop (kick, snare, hats), a bass line and a pad of
    sawtooth chords (A minor 7, F major 7, C, G, one per bar), in 4/4 at a tempo. [message thread] */
namespace demosong
{
constexpr int stepsPerBar = 16;

/** bars of the loop from beat 1 of bar 1, then one silent bar in which effect tails ring out. */
juce::AudioBuffer<float> make (double bpm, double sampleRate, int bars);
} // namespace demosong
