#pragma once

#include "dsp/QoLfoShape.h"
#include "dsp/QoStereoPhasor.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>

/** Phaser: per channel a chain of first-order all-pass stages sharing one break frequency,
    swept on a logarithmic scale from 100 Hz to min (12 kHz, 0.49 · fs) by a shaped LFO plus a
    centre, with a tanh-saturated feedback path from the chain's output back to its input and
    a square-root 3 dB mixer around it. The LFO and the frequency mapping run once every four
    samples, counted across blocks, and the stage coefficients change only then.

    The owner writes the public fields and calls update() after changing them (each call also
    moves the stereo-offset smoother one step); process() runs in place on one or two
    channels. */
class QoPhaser
{
public:
    static constexpr int maxStages = 12;
    static constexpr int controlInterval = 4;
    static constexpr float minFrequency = 100.0f, upperFrequencyLimit = 12000.0f;

    /** [message thread] */
    QoPhaser();

    /** Stores the rate, sizes the LFO buffer (a quarter of the maximum block, plus one), sets
        up the LFO at a quarter of the rate (at least 1000 Hz); then update() and reset().
        [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context);

    /** Clears the stages and the feedback; restarts the LFO and the control cycle; every ramp
        at its target. [audio thread] */
    void reset();

    /** Moves the fields into the ramps and the mixer; the feedback gain runs from 0.4 (at 0) to
        0.975 (at 1), negated when `invertFeedback` is set. [audio thread] */
    void update() noexcept;

    /** Sweep centre 0..1 of both channels, reached over 30 ms. [audio thread] */
    void setCentre (float centre) noexcept;

    /** Top of the sweep: min (12 kHz, 0.49 · fs). */
    float getTopFrequency() const noexcept { return std::min (upperFrequencyLimit, rateLimit); }

    /** The LFO, for tempo sync: its tempo fields and phase. [audio thread] */
    QoStereoPhasor& getLfo() noexcept { return phasor; }

    float rate = 1.0f;     // Hz
    float depth = 0.5f;    // 0..1; the sweep covers half of it
    float feedback = 0.0f; // 0..1
    float mix = 0.5f;      // wet proportion 0..1
    int numStages = 6;     // stages used per channel, held to 0..12
    int waveform = 0;      // 0 raised cosine, 1 sharp peak; others are held to these
    bool invertFeedback = false;
    /** Target of the stereo-offset smoother: the right LFO's lead in cycles. */
    float stereoOffset = 0.0f;

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;
    /** The break frequencies of the control samples of this block; returns their count. */
    int computeControlFrequencies (size_t numChannels, int numSamples) noexcept;
    void setBreakFrequency (size_t channel, float hz) noexcept;

    QoStereoPhasor phasor;
    Ramp offsetSmoother;
    std::array<qoLfo::ShapeTable, 2> shapes;
    std::array<std::array<float, maxStages>, 2> stageStates {};
    std::array<float, 2> stageCoefficient {}; // G = t / (1 + t), shared by a channel's stages
    Ramp depthRamp;
    std::array<Ramp, 2> centreRamps;
    std::array<Ramp, 2> feedbackGain;
    juce::dsp::DryWetMixer<float> mixer { 0 };
    std::array<float, 2> feedbackState {};
    juce::AudioBuffer<float> lfo; // control-rate values: phases, then frequencies
    double sampleRate = 44100.0;
    int controlCounter = 0;
    float rateLimit = 22000.0f; // 0.49 · fs after prepare
    size_t maxBlock = 0;
};
