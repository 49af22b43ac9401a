#pragma once

#include "dsp/QoSimdPhasor.h"

#include <juce_dsp/juce_dsp.h>

/** Plain tremolo: every channel is multiplied by one raised-cosine LFO (1 at the LFO's start,
    0 half a cycle later) and blended with the dry signal by a square-root 3 dB mix whose wet
    proportion the owner sets from its depth ramp. The mix is juce::dsp::DryWetMixer's (gains
    gliding over 0.05 s), computed in place with each gain's glide written out once per block
    rather than stepped per sample and channel.

    The owner sets the ramp targets and the wet proportion between blocks; the rate ramp steps
    once per block. process() runs in place on the channels it was prepared for. */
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

    /** The wet proportion, clamped to 0..1: the dry gain glides to √(1 − p), the wet one to √p.
        [audio thread] */
    void setWetProportion (float proportion) noexcept;

    /** The LFO, for tempo sync: its tempo fields and phase. [audio thread] */
    QoSimdPhasor& getLfo() noexcept { return phasor; }

    Ramp rate { 0.5f };  // Hz; steps once per block
    Ramp depth { 0.1f }; // the owner's depth; the owner steps it

private:
    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;

    /** Scales every channel of the block by the gain's next values, as the framework block's
        multiplyBy (gain) does. */
    void applyGain (Ramp& gain, juce::dsp::AudioBlock<float> block) noexcept;

    juce::dsp::LookupTableTransform<float> shape;
    Ramp dryGain { 0.0f }, wetGain { 1.0f };
    QoSimdPhasor phasor;
    juce::AudioBuffer<float> lfo;   // the tremolo's gain, then a gain's glide
    juce::AudioBuffer<float> dry;   // the block as it came in
    double sampleRate = 44100.0;
};
