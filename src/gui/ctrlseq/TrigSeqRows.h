#pragma once

#include <juce_graphics/juce_graphics.h>

/** The row layout of the grid editor window's side columns, row for row beside the grid's 16
    tracks. [message thread] */
namespace TrigSeqRows
{
constexpr int numTracks = 16;

/** The control of track t in a column of width × height: its sixteenth of the area inside a
    1 px border, less 1 px on every side. */
inline juce::Rectangle<int> controlBounds (int track, int width, int height)
{
    const auto w = (float) juce::jmax (width - 2, 0), h = (float) juce::jmax (height - 2, 0);
    const auto rowHeight = h / (float) numTracks;
    return { 2, juce::roundToInt (2.0f + (float) track * rowHeight), juce::roundToInt (juce::jmax (w - 2.0f, 0.0f)),
             juce::roundToInt (juce::jmax (rowHeight - 2.0f, 0.0f)) };
}
} // namespace TrigSeqRows
