#pragma once

#include "model/shared/qoWavetableHandler.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The eight LFO waveforms as 128-point lookup tables over the phase 0..1, shared by every LFO
    display (juce::SharedResourcePointer: the first display builds it, the last one frees it).
    Only read after construction. [message thread] */
class LfoSharedTable
{
public:
    static constexpr int numPoints = 128;

    LfoSharedTable();

    /** Waveform index 0..7 (clamped) at phase p, interpolated linearly. */
    float lookup (int waveform, float p) const noexcept;

private:
    juce::SharedResourcePointer<qoWavetableHandler> waveforms;
    std::array<juce::dsp::LookupTableTransform<float>, qoWavetableHandler::numWaveforms> tables;
};
