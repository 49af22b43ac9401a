#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>

/** The demo's picture: spectrograms of its input and output side by side, time across in
    seconds, frequency upwards on a logarithmic axis, the level as a colour from black through
    red and yellow to white (each colour channel rises with the level). [message thread] */
namespace spectrogram
{
/** Where the picture puts a moment and a frequency. */
struct Layout
{
    static constexpr int width = 1390, height = 530;
    static constexpr double lowestHz = 30.0, highestHz = 20000.0;
    static constexpr float lowestDb = -90.0f, highestDb = -10.0f;

    /** The plot area of panel 0 (the input) or 1 (the output). */
    static juce::Rectangle<int> plot (int panel) { return { 90 + panel * 680, 50, 580, 400 }; }

    /** The pixel of panel that shows the frequency hz at the moment time (in seconds) of a
        signal seconds long. */
    static juce::Point<int> pixelAt (int panel, double seconds, double time, double hz)
    {
        const auto area = plot (panel);
        const auto column = (int) std::floor (time / seconds * area.getWidth());
        const auto row = (int) std::floor (std::log (hz / lowestHz) / std::log (highestHz / lowestHz) * area.getHeight());
        return { area.getX() + column, area.getBottom() - 1 - row };
    }
};

/** Draws both signals (the same length) with their axes, ticks and titles. */
juce::Image draw (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double sampleRate);
} // namespace spectrogram
