/*
 * Modulates the level of one or two channels with a low-frequency gain curve. For each piece of a
 * block, the phasor writes phases into the LFO buffer, writeGains() turns them into gains in the
 * same memory, and the signal is multiplied by them before the output gain and the dry/wet mix.
 * The rate and stereo offset advance once per piece, so a block that is split moves them more than
 * once.
 */
#include "dsp/QoTrePan.h"

#include "dsp/QoBlockPieces.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double gainRampSeconds = 0.02, panRateRampSeconds = 0.001, offsetRampSeconds = 0.0001, shapeRampSeconds = 0.03;
constexpr float rampJump = 0.992126f; // 126/127
constexpr float maxShape = 0.99f;

float frac (float x) { return x - std::floor (x); }
} // namespace

QoTrePan::QoTrePan()
{
    using juce::MathConstants;
    waveforms[sine].initialise ([] (float p) { return std::sin (MathConstants<float>::twoPi * p); }, 0.0f, 1.0f, 256);
    waveforms[triangle].initialise ([] (float p) { return 1.0f - 4.0f * std::abs (p - 0.5f); }, 0.0f, 1.0f, 256);
    // At p = 0 the value is about -0.98; at p = 1/127 the fraction wraps to 0 and the value jumps
    // to +1.
    waveforms[rampDown].initialise ([] (float p) { return 1.0f - 2.0f * frac (p + rampJump); }, 0.0f, 1.0f, 256);
    // The mirror image of rampDown: its value at p is rampDown's at 1 - p.
    waveforms[rampUp].initialise ([] (float p) { return 1.0f - 2.0f * frac (1.0f + rampJump - p); }, 0.0f, 1.0f, 256);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    outputGain.setGainLinear (1.0f); // the framework's gain starts at 0
    outputGain.setRampDurationSeconds (gainRampSeconds);
}

void QoTrePan::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto stereo = qoBlock::twoChannels (spec);
    sampleRate = spec.sampleRate;

    lfo.setSize (2, (int) spec.maximumBlockSize);
    phasor.prepare (sampleRate);
    mixer.prepare (stereo);
    outputGain.prepare (stereo);
    reset();
}

void QoTrePan::reset()
{
    mixer.reset();
    phasor.restart();
    outputGain.reset();
    lfo.clear();
    // The step count comes from a time in samples, but a step is taken per piece: at 44100 Hz the
    // rate glides over 44 pieces.
    rate.reset ((int) std::floor (sampleRate * panRateRampSeconds));
    stereoOffset.reset ((int) std::floor (sampleRate * offsetRampSeconds));
    shape.reset ((int) std::floor (sampleRate * shapeRampSeconds));
}

void QoTrePan::setStartPhase (float cycles) noexcept
{
    phasor.phaseOffset = cycles;
    phasor.phaseOffsetSmoothed.setTargetValue (cycles);
}

void QoTrePan::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // A piece must fit the LFO buffer, since processPiece() writes one gain per sample into it.
    qoBlock::processInPieces (context, 2, (size_t) lfo.getNumSamples(), [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void QoTrePan::writeGains (size_t channel, size_t numSamples) noexcept
{
    const auto& table = waveforms[(size_t) juce::jlimit (0, numWaveforms - 1, waveform)];
    // The limit of 0.99 keeps the divisor below at 0.01 or more; with c = 1 a waveform value of 0
    // would give 0 / 0.
    const auto c = juce::jlimit (0.0f, maxShape, shape.getTargetValue());
    auto* p = lfo.getWritePointer ((int) channel);

    // With c = 0 the waveform passes unchanged; as c grows it bends towards a square.
    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto v = table (p[i]);
        // With c = 0.5, v = 0.5 becomes 0.75 / 1 = 0.75 and the gain 0.875, while -1, 0 and 1 stay
        // in place.
        const auto w = (1.0f + c) * v / (1.0f - c + 2.0f * c * std::abs (v));
        p[i] = 0.5f * w + 0.5f;
    }
}

void QoTrePan::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = block.getNumChannels();
    const auto n = block.getNumSamples();

    // The dry copy has to be taken first, because the block is overwritten in place.
    mixer.pushDrySamples (block);
    phasor.increment.setTargetValue (std::abs (rate.getNextValue()) * phasor.inverseSampleRate);
    const auto offset = stereoOffset.getNextValue();
    phasor.stereoOffset.setTargetValue (offset);

    auto gains = juce::dsp::AudioBlock<float> (lfo).getSubsetChannelBlock (0, channels).getSubBlock (0, n);
    phasor.process (gains, (int) n);

    writeGains (0, n);
    if (channels == 2)
    {
        // With a zero offset the phasor has given both channels the same phases, so the finished
        // left gains are copied instead of computed again.
        if (offset != 0.0f)
            writeGains (1, n);
        else
            juce::FloatVectorOperations::copy (lfo.getWritePointer (1), lfo.getReadPointer (0), (int) n);
    }

    block.multiplyBy (gains);
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
    mixer.mixWetSamples (block);
}
