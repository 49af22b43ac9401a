#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** What the demo prints about a signal, so that a reader sees without listening what changed:
    its level, and its spectral centroid (the magnitude-weighted mean frequency of its spectrum)
    in consecutive quarter-second windows of the mix of both channels. [message thread] */
struct SignalFigures
{
    static constexpr double windowSeconds = 0.25;
    /** Windows quieter than this (RMS, dBFS), such as a tail's silence, have no centroid. */
    static constexpr double quietDb = -50.0;

    static SignalFigures measure (const juce::AudioBuffer<float>& signal, double sampleRate);

    /** One line: the level, the lowest and highest window centroid and their ratio, and the
        mean centroid of each group of windows groupSeconds long. */
    juce::String describe (const juce::String& name, double groupSeconds, const juce::String& groupName) const;

    double levelDb = -100.0;        ///< RMS of the whole signal, dBFS
    std::vector<double> centroidHz; ///< per window; 0 for a quiet one
    double lowestHz = 0.0, highestHz = 0.0;
};
