/*
 * Samples each waveform function once into its own table, so that displays can read values by
 * waveform index and phase.
 */
#include "gui/mod/LfoSharedTable.h"

LfoSharedTable::LfoSharedTable()
{
    for (int k = 0; k < qoWavetableHandler::numWaveforms; ++k)
        tables[(size_t) k].initialise (qoWavetableHandler::getWavetableFunc (k), 0.0f, 1.0f, (size_t) numPoints);
}

float LfoSharedTable::lookup (int waveform, float p) const noexcept
{
    const auto k = (size_t) juce::jlimit (0, qoWavetableHandler::numWaveforms - 1, waveform);
    return tables[k] (p);
}
