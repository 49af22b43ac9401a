/*
 * Runs the parts of a modulated delay that surround the delay lines. beginBlock() saves the dry
 * signal, optionally reverses the input and leaves shaped LFO values in lfoBuffer; the derived
 * core reads its lines with them and can pass each stretch to runLoopStretch(), which closes the
 * feedback loop. endBlock() then ducks and mixes. Feedback state and gain ramps are held per
 * channel and carry over from block to block. resetShared() relies on the sample rate stored by
 * prepareShared(), so it comes second.
 */
#include "dsp/QoLfoDelayBase.h"

#include "dsp/QoTanh.h"
#include "dsp/filters/QoFilterLimits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double lfoRateRampSeconds = 0.0003;
constexpr double lfoOffsetRampSeconds = 0.01;
// Stepped once per updateShared() call rather than per sample: at 44.1 kHz the ramp is 4 steps
// long, so a new offset takes 4 calls to arrive.
constexpr double stereoOffsetRampSeconds = 0.0001;
constexpr double feedbackRampSeconds = 0.05;
constexpr float preparedHighPassHz = 20.0f, preparedLowPassHz = 20000.0f;
// Floor for the rate that divides the LFO frequency, which keeps the division away from zero.
// prepareShared() and updateShared() have to apply the same floor, or the phase increment would
// not match the LFO's own rate.
constexpr double minLfoRate = 1000.0;
} // namespace

QoLfoDelayBase::QoLfoDelayBase()
{
    lfoShapes[0].initialise ([] (float x) { return std::sin (6.2831855f * x); }, 0.0f, 1.0f, 128);
    // +1 at phase 0 and 1, −1 at phase 0.5.
    lfoShapes[1].initialise ([] (float x) { return 2.0f * ((1.0f - std::abs (std::sin (juce::MathConstants<float>::pi * x))) - 0.5f); },
                             0.0f, 1.0f, 128);
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoLfoDelayBase::prepareShared (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (spec.sampleRate / 1000.0);

    ducker.prepare (spec);
    reverse.prepare (spec);
    inputGain.prepare (spec);
    inputGain.setRampDurationSeconds (0.0);

    const auto lfoRate = std::max (spec.sampleRate, minLfoRate);
    lfo.sampleRate = (float) lfoRate;
    lfo.inverseSampleRate = (float) (1.0 / lfoRate);
    lfo.increment.reset (spec.sampleRate, lfoRateRampSeconds);
    lfo.stereoOffset.reset (spec.sampleRate, lfoOffsetRampSeconds);
    lfo.phaseOffsetSmoothed.reset (spec.sampleRate, lfoOffsetRampSeconds);
    lfo.phase = 0.0f;
    lfo.isPrepared = true;

    highPass.prepare (spec);
    highPass.setCutoffFrequency (preparedHighPassHz);
    lowPass.prepare (spec);
    lowPass.setCutoffFrequency (std::min (preparedLowPassHz, QoFilterLimits::nyquistGuard ((float) spec.sampleRate)));

    dryWetMixer.prepare (spec);
    // Resizing keeps the values of existing channels and gives the ramps no length; resetShared()
    // clears the state and sets the lengths.
    feedbackSmoothers.resize (spec.numChannels);
    feedbackState.resize (spec.numChannels);
    lfoBuffer.setSize (maxChannels, (int) spec.maximumBlockSize);
    lfoBuffer.clear();
}

void QoLfoDelayBase::resetShared() noexcept
{
    std::fill (feedbackState.begin(), feedbackState.end(), 0.0f);
    dryWetMixer.reset();

    // The LFO ramps jump to their targets, so the first block after a reset does not glide from
    // old settings.
    lfo.phase = 0.0f;
    for (auto* ramp : { &lfo.increment, &lfo.stereoOffset, &lfo.phaseOffsetSmoothed })
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());

    ducker.reset();
    reverse.clear();
    reverseActive = false;
    inputGain.reset();

    stereoOffsetSmoother.reset (sampleRate, stereoOffsetRampSeconds);
    for (auto& ramp : feedbackSmoothers)
        ramp.reset (sampleRate, feedbackRampSeconds);

    highPass.reset();
    lowPass.reset();
}

void QoLfoDelayBase::updateShared() noexcept
{
    // The increment is in cycles per sample: 2 Hz at 44.1 kHz gives about 0.000045. The sign of
    // the rate is dropped.
    lfo.increment.setTargetValue (std::abs (rateHz) / (float) std::max (sampleRate, minLfoRate));
    lfo.stereoOffset.setTargetValue (stereoOffsetSmoother.getNextValue());
    dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, mix));

    // The sign of the feedback lives in the ramped target: invert sweeps it through zero.
    for (auto& ramp : feedbackSmoothers)
        ramp.setTargetValue (invertFeedback ? -feedback : feedback);
}

int QoLfoDelayBase::beginBlock (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (context.isBypassed)
        return 0;

    auto& block = context.getOutputBlock();
    const auto channels = (int) std::min (block.getNumChannels(), (size_t) maxChannels);
    // Held to the size of lfoBuffer, which has room for the prepared maximum block only.
    const auto n = (int) std::min (block.getNumSamples(), (size_t) lfoBuffer.getNumSamples());
    // Has to come before the reverse stage, which works in place on the same block; otherwise the
    // dry signal would be reversed too.
    dryWetMixer.pushDrySamples (block);

    if (reverseOn)
    {
        reverse.process (context);
        reverseActive = true;
    }
    else if (reverseActive)
    {
        // Cleared once, on the first block after switching off, so that old audio is not left for
        // the next time reverse is turned on.
        reverse.clear();
        reverseActive = false;
    }

    juce::dsp::AudioBlock<float> lfoBlock (lfoBuffer);
    lfo.process (lfoBlock, n);

    const auto& shape = lfoShapes[(size_t) juce::jlimit (0, 1, shapeIndex)];
    for (int ch = 0; ch < channels; ++ch)
        shape.process (lfoBuffer.getReadPointer (ch), lfoBuffer.getWritePointer (ch), (size_t) n);
    return channels;
}

void QoLfoDelayBase::endBlock (juce::dsp::AudioBlock<float> block) noexcept
{
    // Ducking comes before the mix, so it acts on the wet signal and leaves the dry level alone.
    ducker.duck (duckingOn, block);
    dryWetMixer.mixWetSamples (block);
}

void QoLfoDelayBase::runLoopStretch (int channel, float* wet, float* samples, QoSizedDelayLine& line, int length) noexcept
{
    // Both arrays have fixed sizes, so length must not exceed maxStretch.
    std::array<float, maxStretch + 1> fed; // [0] the state before the stretch, [k + 1] after sample k
    std::array<float, maxStretch> pushed;
    auto& gain = feedbackSmoothers[(size_t) channel];
    auto& state = feedbackState[(size_t) channel];

    float* wetChannel[] = { wet };
    highPass.processRunThen (lowPass, juce::dsp::AudioBlock<float> (wetChannel, 1, (size_t) length), channel);
    // Feedback lags by one sample: sample 0 uses the state left by the previous stretch, sample 1
    // uses fed[1] made from wet[0]. For a length of 3, fed[3] is kept as the next state.
    fed[0] = state;
    for (int k = 0; k < length; ++k)
        fed[(size_t) k + 1] = wet[k] * gain.getNextValue();
    // Starts at element 1 because fed[0] was already saturated in the stretch that produced it.
    qo::qodsp::tanhFloats (fed.data() + 1, fed.data() + 1, length);

    for (int k = 0; k < length; ++k)
        pushed[(size_t) k] = samples[k] - fed[(size_t) k];
    line.pushRun (channel, pushed.data(), length);
    // The input in samples can be overwritten only now, after the pushed values have been computed
    // from it.
    std::copy_n (wet, length, samples);
    state = fed[(size_t) length];
}
