#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <vector>

/** How a modulated filter moves an 8 kHz tone: the tone made, its level through the plug-in read
    in short windows (each a whole number of the tone's cycles, so that a window's level is exact),
    and the shapes a modulator leaves in that trace: a period, held steps. [message thread] */
namespace ToneBandTrace
{
constexpr double toneHz = 8000.0;
/** 40 cycles of the tone at 48 kHz. */
constexpr double windowSeconds = 0.005;
/** Levels below this read as it: the filter's stop band, where only rounding is left. */
constexpr double floorDb = -80.0;

/** The tone on both channels; amplitude (linear) as a function of the time in seconds. */
juce::AudioBuffer<float> tone (double seconds, double rate, const std::function<double (double)>& amplitude);

/** The level (dB against full scale) of the tone in channel 0, window by window. */
std::vector<double> levelsDb (const juce::AudioBuffer<float>& signal, double rate);

/** The output's level against the input's, window by window, in dB. */
std::vector<double> gainsDb (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double rate);

/** The trace's rises through the level midway between its lowest and highest: times (s) of the
    rises, each once the trace was below the lower quarter, interpolated between windows. */
std::vector<double> risingCrossings (const std::vector<double>& trace);

/** The mean spacing of the crossings, 0 with fewer than two. */
double meanSpacing (const std::vector<double>& times);

/** Runs of windows the trace holds within tolerance dB, found between the jumps where it moves
    by more than jump dB from one window to the next. */
struct HeldSteps
{
    std::vector<double> lengths; ///< seconds from each jump to the next
    std::vector<double> levels;  ///< the mean level between them, dB
    std::vector<double> spreads; ///< the most the level moves in the later half between them, dB

    /** Runs whose levels differ from every other by more than apart dB. */
    int distinctLevels (double apart) const;
};

HeldSteps heldSteps (const std::vector<double>& trace, double jump);
} // namespace ToneBandTrace
