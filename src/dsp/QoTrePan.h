#pragma once

#include "dsp/QoStereoPhasor.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Tremolo and auto-pan: each channel is multiplied by its own LFO gain (one of four bipolar
    waveforms, bent towards a square by the shape and mapped to 0..1, the right channel a set
    phase ahead), then by an output gain, and blended with the dry signal by a square-root 3 dB
    mixer whose wet proportion is the depth. Half a cycle between the channels pans the signal
    from side to side.

    The owner sets the ramp targets, the waveform and the wet proportion between blocks; the
    rate ramp and the stereo-offset smoother step once per block. process() runs in place on
    one or two channels; a one-channel block takes the left LFO. */
class QoTrePan : public juce::dsp::ProcessorBase
{
public:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    enum Waveform
    {
        sine = 0,
        triangle,  // −1 at phase 0, +1 at 0.5
        rampDown,  // +1 to −1, the jump at phase 1/127
        rampUp,    // −1 to +1, the jump at phase 126/127
        numWaveforms
    };

    /** [message thread] */
    QoTrePan();

    /** Sizes the LFO block, the gain and the mixer; sets up the LFO; then reset().
        [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Restarts the LFO; the output gain, the mixer and every ramp at their targets.
        [audio thread] */
    void reset() override;

    /** Depth of the effect: the mixer's wet proportion, clamped to 0..1. [audio thread] */
    void setWetProportion (float proportion) noexcept { mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, proportion)); }

    /** Linear gain of the modulated signal, reached over 0.02 s. [audio thread] */
    void setOutputGain (float gain) noexcept { outputGain.setGainLinear (gain); }

    /** LFO start position in cycles (0..0.9999), reached over 10 ms. [audio thread] */
    void setStartPhase (float cycles) noexcept;

    /** The LFO, for tempo sync: its tempo fields and phase. [audio thread] */
    QoStereoPhasor& getLfo() noexcept { return phasor; }

    Ramp rate { 0.5f };      // Hz; steps once per block
    Ramp shape;              // 0..1; only its target is read
    Ramp stereoOffset;       // cycles; steps once per block
    int waveform = sine;     // held to the four waveforms

private:
    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;
    /** Turns channel c of the LFO block from phases into gains 0..1. */
    void writeGains (size_t channel, size_t numSamples) noexcept;

    std::array<juce::dsp::LookupTableTransform<float>, numWaveforms> waveforms;
    juce::dsp::DryWetMixer<float> mixer { 0 };
    juce::dsp::Gain<float> outputGain;
    QoStereoPhasor phasor;
    juce::AudioBuffer<float> lfo;
    double sampleRate = 44100.0;
};
