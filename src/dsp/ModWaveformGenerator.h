#pragma once

#include <juce_dsp/juce_dsp.h>

/** Maps a block of LFO phases (0..1) in place to one of eight waveforms in 0..1. */
class ModWaveformGenerator
{
public:
    enum Shape
    {
        sine = 0,       // starts at its minimum
        triangle,
        rampUp,
        lateRise,       // p / (e^(4.3 − 10p) + p)
        zigZag,
        square,
        threeSteps,
        fourSteps,
        numShapes
    };

    /** Rewrites channel 0 of block (its whole sample count) from phases to waveform values,
        then to 1 − value when invert is set. A shape outside 0..7 leaves the block unchanged.
        Groups of four samples take the 4-lane path with single-precision polynomial sine and
        exponential; the last one to three samples use the library functions. [audio thread] */
    static void processLfoWaveform (juce::dsp::AudioBlock<float>& block, int shape, bool invert) noexcept;
};
