/*
 * Multiplies a Hilbert-split input by quadrature carriers and writes one sideband at a time back
 * over the block. For a block, runCarrier first leaves raw phases in carrierBuffer, modulate turns
 * them into sines and cosines and fills realBuffer and imagBuffer with the products, and
 * upperSideband or lowerSideband then combines these. rightCarrier links the steps by telling
 * modulate which carrier the second channel takes. Blocks must not exceed the maximum given to
 * prepare, which sizes the buffers.
 */
#include "dsp/QoQuadratureModulator.h"

#include "dsp/QoSinCos.h"
#include "dsp/QoVectorOps.h"

#include <algorithm>

QoQuadratureModulator::QoQuadratureModulator()
{
    sidebandMixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoQuadratureModulator::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    phasorLeft.prepare (sampleRate);
    phasorRight.prepare (sampleRate);
    sidebandMixer.prepare (spec);

    const auto samples = (int) std::max (1u, spec.maximumBlockSize);
    const auto channels = (int) std::max (1u, spec.numChannels);
    // Four channels even for mono, because runCarrier can write the right carrier into channel 2
    // whatever the channel count.
    carrierBuffer.setSize (4, samples);
    realBuffer.setSize (channels, samples);
    imagBuffer.setSize (channels, samples);
    // Comes last because reset is virtual: it clears the buffers just sized, and an override such
    // as QoRingMod's works out ramp lengths from the new sampleRate.
    reset();
}

void QoQuadratureModulator::reset()
{
    for (auto* phasor : { &phasorLeft, &phasorRight })
    {
        phasor->phase = 0.0f;
        // Jumps to the target, so a ramp cut off by the reset does not carry on in the next block.
        phasor->smoothedFrequency.setCurrentAndTargetValue (phasor->smoothedFrequency.getTargetValue());
    }
    rightCarrier = 2;
    hilbert.reset();
    sidebandMixer.reset();
    carrierBuffer.clear();
    realBuffer.clear();
    imagBuffer.clear();
}

int QoQuadratureModulator::channelsOf (const juce::dsp::AudioBlock<float>& block) noexcept
{
    return (int) std::min (block.getNumChannels(), (size_t) maxChannels);
}

juce::dsp::AudioBlock<float> QoQuadratureModulator::processedChannels (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& block = context.getOutputBlock();
    return block.getSubsetChannelBlock (0, (size_t) channelsOf (block));
}

void QoQuadratureModulator::runCarrier (BiPhasor<float>& phasor, float hz, int first, int n) noexcept
{
    phasor.setFrequency (hz);
    // One channel: the cosine channel beside it takes no copy of the phases it would not read.
    float* phaseChannel[] = { carrierBuffer.getWritePointer (first) };
    juce::dsp::AudioBlock<float> phases (phaseChannel, 1, (size_t) n);
    phasor.process (juce::dsp::ProcessContextReplacing<float> (phases));
    // Running the right carrier undoes an earlier share, so shareLeftCarrier has to come after it;
    // a block that does neither keeps the last choice.
    if (first == 2)
        rightCarrier = 2;
}

// Needs a fresh runCarrier for every block: the sines overwrite the phases in place, so a second
// call would take sines for phases.
void QoQuadratureModulator::modulate (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = (int) block.getNumSamples();
    for (int first : { 0, 2 })
    {
        // A shared carrier's sines and cosines are the left ones, taken once.
        if (first == 2 && rightCarrier == 0)
            continue;
        auto* phaseAndSine = carrierBuffer.getWritePointer (first);
        qo::qodsp::sinCosOfPhases (phaseAndSine, phaseAndSine, carrierBuffer.getWritePointer (first + 1), n);
    }

    const auto channels = channelsOf (block);
    auto io = block.getSubsetChannelBlock (0, (size_t) channels);
    auto real = juce::dsp::AudioBlock<float> (realBuffer).getSubBlock (0, (size_t) n);
    auto imag = juce::dsp::AudioBlock<float> (imagBuffer).getSubBlock (0, (size_t) n);
    hilbert.processBlock (io, real, imag, n);

    for (int k = 0; k < std::min (channels, realBuffer.getNumChannels()); ++k)
    {
        auto* re = realBuffer.getWritePointer (k);
        auto* im = imagBuffer.getWritePointer (k);
        // For k = 1, rightCarrier 2 picks channels 2 and 3, while 0 picks the left pair, 0 and 1.
        const auto sine = k == 0 ? 0 : rightCarrier;
        qoVec::vmul (re, carrierBuffer.getReadPointer (sine), re, n);
        qoVec::vmul (im, carrierBuffer.getReadPointer (sine + 1), im, n);
    }
}

// Leaves the products unchanged, so one modulate can serve both sidebands in either order,
// provided the caller saves the first before the second overwrites the block.
void QoQuadratureModulator::upperSideband (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = (int) block.getNumSamples();
    for (int k = 0; k < std::min (channelsOf (block), realBuffer.getNumChannels()); ++k)
        qoVec::vsub (imagBuffer.getReadPointer (k), realBuffer.getReadPointer (k), block.getChannelPointer ((size_t) k), n);
}

void QoQuadratureModulator::lowerSideband (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = (int) block.getNumSamples();
    // The smaller count bounds the product buffers: after a mono prepare, this loop leaves the
    // second channel of a stereo block alone.
    for (int k = 0; k < std::min (channelsOf (block), realBuffer.getNumChannels()); ++k)
        qoVec::vadd (realBuffer.getReadPointer (k), imagBuffer.getReadPointer (k), block.getChannelPointer ((size_t) k), n);
}
