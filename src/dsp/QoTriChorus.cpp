/*
 * Thickens a signal with three modulated delay voices: a centre voice fed by the mono sum, and a
 * left and a right voice fed by their own channels. Each piece is filtered, the delay times are
 * written into the LFO buffer, each voice runs its samples through its own delay channel, and the
 * centre voice is added to both sides before the dry/wet mix. One phasor drives the voices; their
 * phase spacing lies in the lookup tables.
 */
#include "dsp/QoTriChorus.h"

#include "dsp/QoBlockPieces.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double rampSeconds = 0.055;
constexpr float voiceIncrementRampSeconds = 0.005f;
constexpr float monoGain = 0.7f, voiceSumGain = 0.71f;
constexpr float voicePhaseOffsets[] = { 0.0f, 0.333333f, 0.666666f };
constexpr int centre = 0, left = 1, right = 2;
} // namespace

QoTriChorus::QoTriChorus()
{
    for (size_t k = 0; k < shapes.size(); ++k)
    {
        const auto offset = voicePhaseOffsets[k];
        // A triangle from 0 up to 1 and back, shifted by the voice's offset: at phase 0 the three
        // voices read 0, about 0.667 and about 0.667.
        shapes[k].initialise ([offset] (float x) { return 1.0f - 2.0f * std::abs (std::fmod (x + offset, 1.0f) - 0.5f); },
                              0.0f, 1.0f, 128);
    }
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoTriChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (sampleRate / 1000.0);

    phasor.prepare (sampleRate, voiceIncrementRampSeconds);
    band.prepare (sampleRate);
    delay.prepare ({ spec.sampleRate, spec.maximumBlockSize, (juce::uint32) numVoices });
    mixer.prepare (qoBlock::twoChannels (spec));
    lfo.setSize (numVoices, (int) spec.maximumBlockSize);
    mono.assign (spec.maximumBlockSize, 0.0f);
    // The targets must be set before reset(), which snaps the ramps and the phasor's increment to
    // them, so playing starts without a glide.
    update();
    reset();
}

void QoTriChorus::reset()
{
    delay.reset();
    mixer.reset();
    phasor.restart();
    // These ramps step once per sample: at 44100 Hz, 2425 steps.
    const auto steps = (int) std::floor (sampleRate * rampSeconds);
    for (auto* ramps : { &baseDelay, &depth })
        for (auto& ramp : *ramps)
            ramp.reset (steps);
    band.reset();
}

void QoTriChorus::update() noexcept
{
    phasor.increment.setTargetValue (std::abs (rate) * phasor.inverseSampleRate);
    for (size_t k = 0; k < (size_t) numVoices; ++k)
    {
        depth[k].setTargetValue (voiceDepths[k]);
        baseDelay[k].setTargetValue (baseDelayMs);
    }
    // Half of the mix is the wet share, so a full mix of 1 gives 0.5, equal proportions of dry and
    // wet.
    mixer.setWetMixProportion (0.5f * juce::jlimit (0.0f, 1.0f, mix));
}

void QoTriChorus::setFilterCutoffs (float lowCutHz, float highCutHz) noexcept
{
    band.setCutoffs (lowCutHz, highCutHz);
}

void QoTriChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    qoBlock::processInPieces (context, 2, mono.size(), [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void QoTriChorus::writeDelayTimes (size_t numSamples) noexcept
{
    const auto n = (int) numSamples;
    auto phases = juce::dsp::AudioBlock<float> (lfo).getSingleChannelBlock (0).getSubBlock (0, numSamples);
    phasor.process (phases, n);
    // Copied before any shape is applied, because the loop below overwrites channel 0 with delay
    // times too.
    for (int k = 1; k < numVoices; ++k)
        juce::FloatVectorOperations::copy (lfo.getWritePointer (k), lfo.getReadPointer (0), n);

    for (size_t k = 0; k < (size_t) numVoices; ++k)
    {
        auto* p = lfo.getWritePointer ((int) k);
        shapes[k].process (p, p, numSamples);
        // Steady ramps give every sample the same depth and base, which lets the loop run in lanes.
        if (depth[k].isSmoothing() || baseDelay[k].isSmoothing())
        {
            for (int i = 0; i < n; ++i)
            {
                const auto value = p[i] * depth[k].getNextValue();
                // The floor of 1 ms applies before the conversion to samples, so at 48 kHz the
                // delay is never below 48 samples, whatever the depth or base.
                p[i] = std::max (swingMs * value + baseDelay[k].getNextValue(), 1.0f) * samplesPerMs;
            }
        }
        else
        {
            const auto steadyDepth = depth[k].getTargetValue();
            for (int i = 0; i < n; ++i)
                p[i] *= steadyDepth;
            qoLfo::toDelayTimes (p, numSamples, swingMs, baseDelay[k].getTargetValue(), samplesPerMs);
        }
    }
}

void QoTriChorus::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = block.getNumChannels();
    const auto n = block.getNumSamples();

    mixer.pushDrySamples (block);
    // Filtered after the dry push, so the cutoffs shape the wet path only.
    band.process (block);

    auto* l = block.getChannelPointer (0);
    // With one channel r aliases l, and the mono sum becomes 1.4 times the input.
    auto* r = channels > 1 ? block.getChannelPointer (1) : l;
    for (size_t i = 0; i < n; ++i)
        mono[i] = monoGain * (l[i] + r[i]);

    writeDelayTimes (n);

    const auto voice = [this, n] (int channel, float* samples, int readOffset)
    {
        const auto* d = lfo.getReadPointer (channel);
        for (size_t i = 0; i < n; ++i)
        {
            // The sample is pushed before the read, and the result replaces it in the same buffer;
            // this is why the mono sum is formed before the left and right voices run.
            delay.pushSample (channel, samples[i]);
            samples[i] = qoBlock::popClamped (delay, channel, d[i] + (float) readOffset);
        }
    };
    voice (centre, mono.data(), 0);
    voice (left, l, leftReadOffset);
    if (channels > 1)
        voice (right, r, rightReadOffset);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* out = block.getChannelPointer (c);
        // Both sides share the centre voice; a one-channel block gets the centre and left voices.
        for (size_t i = 0; i < n; ++i)
            out[i] = voiceSumGain * (out[i] + mono[i]);
    }

    mixer.mixWetSamples (block);
}
