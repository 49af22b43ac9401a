#pragma once

#include "BenchReport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The whole processor in its default state (its processBlock, in this process) and the SVF
    engine it runs, timed alone on the same input with the same block size in the same run, so
    that their difference is the cost of what lies around the engine: the filter section, the
    racks and the processor's block road. Adds one row per block size for each, under the section
    `section`. */
namespace defaultstatebench
{
constexpr const char* section = "Default state (in process, 48 kHz)";
constexpr const char* wholeSubject = "QOVorbel4AudioProcessor, default state";
constexpr const char* engineSubject = "Filter_SvfEngine, default state";

/** Each figure is the best of three runs of `seconds` of audio, the two subjects' runs taking
    turns. [message thread] */
void measure (BenchReport& report, const std::vector<int>& blockSizes, double seconds, const juce::AudioBuffer<float>& noise);
} // namespace defaultstatebench
