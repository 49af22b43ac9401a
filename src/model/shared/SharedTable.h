#pragma once

#include <juce_dsp/juce_dsp.h>

/** The process-wide response tables that turn normalised controls into rates, times and step
    shapes: nineteen 128-point lookup tables read with clamped linear interpolation, so an engine
    converts a control once per block without calling expf or powf.

    Reach it only through juce::SharedResourcePointer<SharedTable>: the first holder builds it,
    the last one frees it. Holders should be made off the audio thread (building allocates).
    The tables never change after construction, so any thread may read them without a lock:
    `processSample` is [any thread]. */
class SharedTable
{
public:
    /** Builds the nineteen tables. [message thread] */
    SharedTable();

    /** Free rate in Hz, 0.01..20: LFO, 2D LFO and random modulators, 3BP filter. */
    juce::dsp::LookupTableTransform<float> lut0;
    /** Free rate in Hz, 0.01..10: shaper modulator, formant rotation. */
    juce::dsp::LookupTableTransform<float> lut1;
    /** Free rate in Hz, 0.01..64: gate and step sequencers, control-sequencer free rate. */
    juce::dsp::LookupTableTransform<float> lut2;
    /** Envelope-follower rise time in seconds, 0.0001..0.5. */
    juce::dsp::LookupTableTransform<float> lut3;
    /** Envelope-follower fall time in seconds, 0.005..1. */
    juce::dsp::LookupTableTransform<float> lut4;
    /** Step shapes, falling 1..0: linear, early, late. */
    juce::dsp::LookupTableTransform<float> lut5, lut6, lut7;
    /** Step shapes, rising 0..1: linear, late, early. */
    juce::dsp::LookupTableTransform<float> lut8, lut9, lut10;
    /** Signed square mapped from -1..1 to 0..1. */
    juce::dsp::LookupTableTransform<float> lut11;
    /** Square root. */
    juce::dsp::LookupTableTransform<float> lut12;
    /** Two cubic halves, 1.3333334 at both ends and 0.67 in the middle. */
    juce::dsp::LookupTableTransform<float> lut13;
    /** x^1.8. */
    juce::dsp::LookupTableTransform<float> lut14;
    /** Smoothstep 3x² − 2x³. */
    juce::dsp::LookupTableTransform<float> lut15;
    /** (300^x − 1) / 299. */
    juce::dsp::LookupTableTransform<float> lut16;
    /** (20^x − 1) / 19 through the Padé exponential; ends at 0.99896. */
    juce::dsp::LookupTableTransform<float> lut17;
    /** Modulator smoothing time in seconds, 0.005..0.38. */
    juce::dsp::LookupTableTransform<float> lut18;

    /** Points per table (the framework adds one guard point behind the last). */
    static constexpr size_t numPoints = 128;

private:
    JUCE_DECLARE_NON_COPYABLE (SharedTable)
};
