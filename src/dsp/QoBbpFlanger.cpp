/*
 * Sweeps three windowed delay voices per channel to give a flanging effect that seems to move in
 * one direction. process() cuts the block into pieces that fit the voice buffers. processPiece()
 * then keeps the dry signal, filters the input, has writeVoiceControls() fill each voice's window
 * and delay time, and runs the feedback loops sample by sample before the gain and the mix.
 * update() sets the ramp targets that these loops step towards, and prepare() must come first
 * because it sizes the buffers.
 */
#include "dsp/QoBbpFlanger.h"

#include "dsp/QoBlockPieces.h"
#include "dsp/QoPhaseRamp.h"
#include "dsp/QoTanh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double rampSeconds = 0.05, offsetRampSeconds = 0.0001, gainRampSeconds = 0.04;
constexpr double delaySeconds = 0.1;
constexpr float voicePhaseOffsets[] = { 0.0f, 2.0f / 3.0f, 1.0f / 3.0f };
} // namespace

QoBbpFlanger::QoBbpFlanger()
{
    // The window is 0 at phases 0 and 1 and 1 at phase 0.5. Three of them a third of a cycle apart
    // add up to between 4/3 (at phase 0) and 5/3 (at phase 1/6), so the sum of the voices stays
    // fairly even.
    window.initialise ([] (float x) { return 1.0f - 2.0f * std::abs (x - 0.5f); }, 0.0f, 1.0f, 128);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    outputGain.setGainLinear (1.0f); // the framework's gain starts at 0
    outputGain.setRampDurationSeconds (gainRampSeconds);
}

void QoBbpFlanger::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto stereo = qoBlock::twoChannels (spec);
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (sampleRate / 1000.0);
    maxBlock = spec.maximumBlockSize;

    phasor.prepare (sampleRate);
    band.prepare (sampleRate);
    outputGain.prepare (stereo);
    mixer.prepare (stereo);
    for (auto& voice : voices)
    {
        // At 44.1 kHz this is 4410 samples, well above the longest sweep of 6 ms, or 264.6
        // samples.
        voice.delay.setMaximumDelayInSamples (std::max ((int) (delaySeconds * sampleRate), 3));
        voice.delay.prepare (stereo);
        voice.window.setSize (2, (int) maxBlock);
        voice.delayTime.setSize (2, (int) maxBlock);
    }
    // update() goes first: it sets the targets, and reset() then snaps the ramps to them, so that
    // playback doesn't open with a glide.
    update();
    reset();
}

void QoBbpFlanger::reset()
{
    const auto rampSteps = (int) std::floor (sampleRate * rampSeconds);
    for (auto& voice : voices)
    {
        voice.delay.reset();
        voice.window.clear();
        voice.delayTime.clear();
        voice.feedbackState = {};
        voice.depth.reset (rampSteps);
    }
    phasor.restart();
    outputGain.reset();
    mixer.reset();
    for (auto& gain : feedbackGain)
        gain.reset (rampSteps);
    offsetSmoother.reset ((int) std::floor (sampleRate * offsetRampSeconds));
    band.reset();
}

void QoBbpFlanger::update() noexcept
{
    for (auto& voice : voices)
        voice.depth.setTargetValue (depth);
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, mix));
    // The sign of rate is dropped; the direction field alone decides which way the sweep runs.
    phasor.increment.setTargetValue (std::abs (rate) * phasor.inverseSampleRate);
    offsetSmoother.setTargetValue (stereoOffset);
    // The smoother moves once per call, not per sample. At 44.1 kHz it has floor(4.41) = 4 steps,
    // so a new offset takes four calls to arrive in full. Setting the same target again doesn't
    // restart the glide.
    phasor.stereoOffset.setTargetValue (offsetSmoother.getNextValue());
    for (auto& gain : feedbackGain)
        gain.setTargetValue (invertFeedback ? -feedback : feedback);
}

void QoBbpFlanger::setLowCutCutoff (float hz) noexcept
{
    band.setLowCut (hz);
}

void QoBbpFlanger::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // Until prepare() has set maxBlock it is 0, and the block passes through untouched.
    qoBlock::processInPieces (context, 2, maxBlock, [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void QoBbpFlanger::writeVoiceControls (size_t numChannels, size_t numSamples) noexcept
{
    const auto n = (int) numSamples;
    // Voice 0's delay time buffer serves as scratch space for the raw phases. The other voices are
    // derived from it, so it must keep them until the loop below scales them into delays.
    auto phases = juce::dsp::AudioBlock<float> (voices[0].delayTime).getSubsetChannelBlock (0, numChannels);
    phasor.process (phases, n);

    for (size_t c = 0; c < numChannels; ++c)
    {
        auto* p0 = voices[0].delayTime.getWritePointer ((int) c);
        // Flipping the phase makes the delays fall: 0.25 becomes 0.75. It happens before the other
        // voices are derived, so all three turn together.
        if (direction == 0)
            for (int i = 0; i < n; ++i)
                p0[i] = 1.0f - p0[i];

        for (size_t k = 1; k < voices.size(); ++k)
            qoPhaseRamp::writeFracOfSums (p0, voicePhaseOffsets[k], voices[k].delayTime.getWritePointer ((int) c), n);
    }

    for (auto& voice : voices)
    {
        std::array<float*, 2> d {};
        for (size_t c = 0; c < numChannels; ++c)
        {
            d[c] = voice.delayTime.getWritePointer ((int) c);
            // The window has to be read now, while the buffer still holds phases; the scaling
            // below overwrites them in place.
            window.process (d[c], voice.window.getWritePointer ((int) c), numSamples);
        }

        // A sawtooth from 0 to the depth's share of the sweep, one depth step per sample; a
        // steady depth gives every sample one scale, which lets the loop run in lanes.
        const auto scaleAt = [this] (float depthValue) { return sweepMs * depthValue * samplesPerMs; };
        // The ramp advances once per sample for both channels, hence samples in the outer loop. At
        // 44.1 kHz a depth of 0.25 gives a scale of 6 · 0.25 · 44.1 = 66.15 samples, so phase 0.5
        // becomes a delay of about 33 samples.
        if (voice.depth.isSmoothing())
        {
            for (int i = 0; i < n; ++i)
            {
                const auto scale = scaleAt (voice.depth.getNextValue());
                for (size_t c = 0; c < numChannels; ++c)
                    d[c][i] = std::max (d[c][i] * scale, 0.0f);
            }
        }
        else
        {
            const auto scale = scaleAt (voice.depth.getTargetValue());
            for (size_t c = 0; c < numChannels; ++c)
                for (int i = 0; i < n; ++i)
                    d[c][i] = std::max (d[c][i] * scale, 0.0f);
        }
    }
}

void QoBbpFlanger::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = block.getNumChannels();
    const auto n = block.getNumSamples();

    mixer.pushDrySamples (block);
    band.process (block);
    writeVoiceControls (channels, n);

    std::array<float*, 2> samples {};
    std::array<std::array<const float*, numVoices>, 2> windows {}, delayTimes {};
    for (size_t c = 0; c < channels; ++c)
    {
        samples[c] = block.getChannelPointer (c);
        for (size_t k = 0; k < voices.size(); ++k)
        {
            windows[c][k] = voices[k].window.getReadPointer ((int) c);
            delayTimes[c][k] = voices[k].delayTime.getReadPointer ((int) c);
        }
    }

    // The channels run side by side, sample by sample, so that their feedback loops, each
    // waiting on its own saturation, overlap. Four lanes per channel, one per voice and the
    // fourth idle: all voices of both channels saturate in one call.
    for (size_t i = 0; i < n; ++i)
    {
        // Voice k of channel c sits at 4c + k, so lanes 3 and 7 stay 0. The layout has room for at
        // most four voices per channel.
        alignas (16) std::array<float, 8> fed {};
        for (size_t c = 0; c < channels; ++c)
        {
            const auto ch = (int) c;
            const auto x = samples[c][i];
            const auto g = feedbackGain[c].getNextValue();
            float sum = 0.0f;
            for (size_t k = 0; k < voices.size(); ++k)
            {
                auto& voice = voices[k];
                voice.delay.pushSample (ch, x + voice.feedbackState[c]);
                const auto y = qoBlock::popClamped (voice.delay, ch, delayTimes[c][k][i]);
                sum += windows[c][k][i] * y;
                fed[4 * c + k] = y * g;
            }
            samples[c][i] = sum;
        }

        qo::qodsp::tanhFloats (fed.data(), fed.data(), 4 * (int) channels);
        // The saturated values enter the delay lines with the next sample. The tanh keeps each
        // within ±1, so the loop can't run away even at full feedback.
        for (size_t c = 0; c < channels; ++c)
            for (size_t k = 0; k < voices.size(); ++k)
                voices[k].feedbackState[c] = fed[4 * c + k];
    }

    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
    mixer.mixWetSamples (block);
}
