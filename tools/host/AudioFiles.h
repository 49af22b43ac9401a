#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/** WAV files in and out of the host tool. [message thread] */
namespace audiofiles
{
/** Reads any format JUCE knows into buffer and its rate; false if it cannot. */
bool read (const juce::File& file, juce::AudioBuffer<float>& buffer, double& rate);

/** Writes buffer as a 32-bit float WAV, replacing the file; false if it cannot. */
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double rate);
} // namespace audiofiles
