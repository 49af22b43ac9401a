#pragma once

#include "dsp/QoSimdPhasor.h"

#include <juce_dsp/juce_dsp.h>

/** Plain tremolo: every channel is multiplied by one raised-cosine LFO (1 at the LFO's start,
    0 half a cycle later) and blended with the dry signal by a square-root 3 dB mixer whose wet
    proportion the owner sets from its depth ramp.

    The owner sets the ramp targets and the wet proportion between blocks; the rate ramp steps
    once per block. process() runs in place on any number of channels. */
class QoSmpTremolo : public juce::dsp::ProcessorBase
{
public:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** [message thread] */
    QoSmpTremolo();

    /** Sizes the LFO block and the mixer; sets up the LFO; then reset(). [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Restarts the LFO; the mixer and both ramps at their targets. [audio thread] */
    void reset() override;

    /** The mixer's wet proportion, clamped to 0..1. [audio thread] */
    void setWetProportion (float proportion) noexcept { mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, proportion)); }

    /** The LFO, for tempo sync: its tempo fields and phase. [audio thread] */
    QoSimdPhasor& getLfo() noexcept { return phasor; }

    Ramp rate { 0.5f };  // Hz; steps once per block
    Ramp depth { 0.1f }; // the owner's depth; the owner steps it

private:
    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;

    juce::dsp::LookupTableTransform<float> shape;
    juce::dsp::DryWetMixer<float> mixer { 0 };
    QoSimdPhasor phasor;
    juce::AudioBuffer<float> lfo;
    double sampleRate = 44100.0;
};
