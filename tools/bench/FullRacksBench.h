#pragma once

#include "BenchReport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The whole processor with its racks full (every FX unit type and every modulator slot on,
    as the plug-in bench loads them through a host), run in this process, where a profiler such
    as callgrind can follow it (`qo_bench_cores --only "full racks"`). Adds one row per block
    size under the section `section`. */
namespace fullracksbench
{
constexpr const char* section = "Full racks (in process, 48 kHz)";
constexpr const char* subject = "QOVorbel4AudioProcessor, full racks";

/** Each figure is the best of three runs of `seconds` of audio. [message thread] */
void measure (BenchReport& report, const std::vector<int>& blockSizes, double seconds, const juce::AudioBuffer<float>& noise);

/** Writes the processor's output with its racks full, `seconds` of the noise in 256-sample blocks
    after the start-up gate, as raw 32-bit floats (left and right interleaved), so that two builds
    can be compared sample for sample (a faster path that must leave the output unchanged).
    False when the file cannot be written or the racks cannot be filled. [message thread] */
bool render (const juce::File& file, double seconds, const juce::AudioBuffer<float>& noise);
} // namespace fullracksbench
