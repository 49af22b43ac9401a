#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The demo: a drum and chord loop rendered through the plug-in in the demo state at the host's
    tempo, written as WAV files with a spectrogram of both and a picture of the editor showing
    the state, and a summary printed of what changed. [message thread] */
namespace demorun
{
constexpr double bpm = 120.0;
constexpr int bars = 4;

/** Writes demo-input.wav, demo-output.wav, demo-spectrogram.png and, with a display,
    demo-editor.png into folder; returns the process exit code. */
int run (juce::AudioPluginInstance& plugin, const juce::File& folder, double rate, int block);
} // namespace demorun
