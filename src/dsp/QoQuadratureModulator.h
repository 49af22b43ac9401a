#pragma once

#include "dsp/BiPhasor.h"
#include "dsp/Hilbert.h"

#include <juce_dsp/juce_dsp.h>

/** What the frequency shifter and the ring modulator share: a Hilbert pair splits each channel
    into a real and an imaginary copy, a quadrature carrier per channel (sine and cosine from a
    phase ramp each) multiplies them, and the two products give the sideband above the input
    (real · sin − imag · cos) and the one below it (real · sin + imag · cos). A dry/wet mixer
    with the square-root 3 dB rule blends the two sidebands: the first pushed as its dry, the
    second mixed in as its wet. One or two channels; everything but prepare() runs on the audio
    thread and never allocates. */
class QoQuadratureModulator : public juce::dsp::ProcessorBase
{
public:
    QoQuadratureModulator();

    /** Takes the rate, sizes the carrier, real and imaginary blocks for the spec's maximum
        block and prepares the sideband mixer, then resets. Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Restarts both carriers at phase 0, clears the Hilbert pair, the blocks and the mixer.
        Owners add their controls. [audio thread] */
    void reset() override;

protected:
    /** The first two channels of the context's block, the ones the cores process. */
    static juce::dsp::AudioBlock<float> processedChannels (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** Lets `phasor` write n phases of `hz` (signed) into carrier channel `first` (0 the left
        carrier, 2 the right one, which the right channel then takes). */
    void runCarrier (BiPhasor<float>& phasor, float hz, int first, int n) noexcept;

    /** The right channel takes the left carrier for this block, after any runCarrier. */
    void shareLeftCarrier() noexcept { rightCarrier = 0; }

    /** Turns the carriers' phases into sines and cosines, splits the block (one or two
        channels) through the Hilbert pair and multiplies: real by the sine, imaginary by the
        cosine of each channel's carrier. */
    void modulate (juce::dsp::AudioBlock<float>& block) noexcept;

    /** block = real − imaginary: the sideband at input + carrier frequency. */
    void upperSideband (juce::dsp::AudioBlock<float>& block) noexcept;

    /** block = real + imaginary: the sideband at input − carrier frequency. */
    void lowerSideband (juce::dsp::AudioBlock<float>& block) noexcept;

    float sampleRate = 44100.0f;
    BiPhasor<float> phasorLeft, phasorRight;
    juce::dsp::DryWetMixer<float> sidebandMixer { 0 };

private:
    static constexpr int maxChannels = 2;

    /** The channels of `block` the cores process. */
    static int channelsOf (const juce::dsp::AudioBlock<float>& block) noexcept;

    Hilbert hilbert;
    juce::AudioBuffer<float> carrierBuffer; // sin θL, cos θL, sin θR, cos θR
    int rightCarrier = 2;                   // the right sine's channel: 2 its own, 0 the left one
    juce::AudioBuffer<float> realBuffer, imagBuffer;
};
