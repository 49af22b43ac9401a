/*
 * Works through a block in pieces, each in two passes: first the LFO, depth and centre become a
 * short list of break frequencies in `lfo`, then the sample loop takes them from that list in
 * order while running the all-pass chains. Both passes start from the same controlCounter, which
 * moves on after the loop, so the list's length matches the number of frequencies the loop reads.
 * prepare() has to come before process(), since it sizes that list and sets the rate behind the
 * coefficients.
 */
#include "dsp/QoPhaser.h"

#include "dsp/QoBlockPieces.h"
#include "dsp/QoTanh.h"
#include "dsp/filters/QoFilterLimits.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double centreRampSeconds = 0.03, rampSeconds = 0.05, offsetRampSeconds = 0.0001;
constexpr float feedbackSpan = 0.57500005f, feedbackFloor = 0.4f;
} // namespace

QoPhaser::QoPhaser()
{
    // Phase 0 gives sin (1.5π) = −1 and so 0, phase 0.5 gives 1: the LFO starts at the bottom of
    // its swing.
    shapes[0].initialise ([] (float x) { return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (x + 0.75f)); },
                          0.0f, 1.0f, 128);
    // Also 0 at phase 0 and 1 at phase 0.5, where the sine crosses zero and its absolute value
    // makes the corner of the peak.
    shapes[1].initialise ([] (float x) { return 1.0f - std::pow (std::abs (std::sin (juce::MathConstants<float>::pi * (x + 0.5f))), 0.8f); },
                          0.0f, 1.0f, 128);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoPhaser::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    rateLimit = QoFilterLimits::nyquistGuard ((float) sampleRate);
    maxBlock = spec.maximumBlockSize;

    mixer.prepare (qoBlock::twoChannels (spec));
    for (auto& centre : centreRamps)
        centre.reset ((int) std::floor (sampleRate * centreRampSeconds));
    phasor.prepare (std::max (0.25 * sampleRate, 1000.0));
    // The plus one covers lengths that are no multiple of four: 5 samples starting on a control
    // sample need values at 0 and 4, and 5 / 4 + 1 = 2.
    lfo.setSize (2, (int) maxBlock / controlInterval + 1);
    for (size_t c = 0; c < 2; ++c)
        setBreakFrequency (c, 1000.0f);
    // Targets first, because reset() snaps the ramps to whatever targets they hold.
    update();
    reset();
}

void QoPhaser::reset()
{
    for (auto& states : stageStates)
        states.fill (0.0f);
    feedbackState = {};
    phasor.restart();
    mixer.reset();
    for (auto& centre : centreRamps)
        centre.setCurrentAndTargetValue (centre.getTargetValue());
    // Counted in control samples, hence the quarter: at 48 kHz, 600 steps of four samples make 50
    // ms.
    depthRamp.reset ((int) std::floor (sampleRate * 0.25 * rampSeconds));
    offsetSmoother.reset ((int) std::floor (sampleRate * offsetRampSeconds));
    for (auto& gain : feedbackGain)
        gain.reset ((int) std::floor (sampleRate * rampSeconds));
    controlCounter = 0;
}

void QoPhaser::update() noexcept
{
    phasor.increment.setTargetValue (std::abs (rate) * phasor.inverseSampleRate);
    offsetSmoother.setTargetValue (stereoOffset);
    // One step per call: at 44.1 kHz the smoother has 4 steps, so a new offset takes four calls to
    // arrive in full.
    phasor.stereoOffset.setTargetValue (offsetSmoother.getNextValue());
    depthRamp.setTargetValue (0.5f * depth);
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, mix));
    const auto gain = feedbackSpan * feedback + feedbackFloor;
    for (auto& ramp : feedbackGain)
        ramp.setTargetValue (invertFeedback ? -gain : gain);
}

void QoPhaser::setCentre (float centre) noexcept
{
    for (auto& ramp : centreRamps)
        ramp.setTargetValue (centre);
}

void QoPhaser::setBreakFrequency (size_t channel, float hz) noexcept
{
    // Needs hz below half the rate, where the tangent is positive and finite and G stays between 0
    // and 1; at a quarter of the rate t = 1 and G = 0.5.
    const auto t = std::tan (juce::MathConstants<double>::pi * (double) hz / sampleRate);
    stageCoefficient[channel] = (float) (t / (1.0 + t));
}

void QoPhaser::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    qoBlock::processInPieces (context, 2, maxBlock, [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

int QoPhaser::computeControlFrequencies (size_t numChannels, int numSamples) noexcept
{
    // Samples until the counter is next 0. With a counter of 3 and 10 samples, first = 1 and k = 8
    // / 4 + 1 = 3, for samples 1, 5 and 9.
    const auto first = (controlInterval - controlCounter) % controlInterval;
    // Without this exit a 1-sample piece with first = 3 would still count one value, as −3 / 4
    // truncates to 0, and the LFO would run ahead.
    if (first >= numSamples)
        return 0;

    const auto k = (numSamples - 1 - first) / controlInterval + 1;
    auto values = juce::dsp::AudioBlock<float> (lfo).getSubsetChannelBlock (0, numChannels).getSubBlock (0, (size_t) k);
    values.clear();
    phasor.process (values, k);
    qoLfo::shapeAndScale (values, shapes[(size_t) juce::jlimit (0, 1, waveform)], depthRamp);

    // Evenly on a log scale from the bottom (u = 0) to the top (u = 1) of the sweep.
    const auto logBottom = std::log10 (minFrequency);
    const auto logSpan = std::log10 (getTopFrequency()) - logBottom;
    for (size_t c = 0; c < numChannels; ++c)
    {
        auto* v = values.getChannelPointer (c);
        for (int j = 0; j < k; ++j)
        {
            const auto u = juce::jlimit (0.0f, 1.0f, v[j] + centreRamps[c].getNextValue());
            v[j] = std::pow (10.0f, logBottom + u * logSpan);
        }
    }

    return k;
}

void QoPhaser::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = block.getNumChannels();
    const auto n = (int) block.getNumSamples();
    const auto stages = (size_t) juce::jlimit (0, maxStages, numStages);

    computeControlFrequencies (channels, n);
    // Taken before the loop, which overwrites the block with the wet signal.
    mixer.pushDrySamples (block);

    // One sample of one channel through its stages; the feedback's saturation follows.
    auto runStages = [this, stages] (size_t c, float x) noexcept
    {
        auto& z = stageStates[c];
        const auto G = stageCoefficient[c];
        // The feedback comes from the previous sample, so the loop needs no equation solved; being
        // subtracted, a positive gain opposes the input.
        auto v = x - feedbackState[c];
        for (size_t s = 0; s < stages; ++s)
        {
            // One trapezoidal low-pass step, turned into an all-pass as twice the low-pass less
            // the input. With G = 0.5, v = 1 and z = 0: a = 0.5, lp = 0.5, z becomes 1 and the
            // output is 0; the next v = 1 gives 1, so a constant passes unchanged.
            const auto a = G * (v - z[s]);
            const auto lp = a + z[s];
            z[s] = lp + a;
            v = 2.0f * lp - v;
        }
        return v;
    };

    // The channels' stage chains depend on nothing of each other, so they run sample by sample
    // side by side, where the processor overlaps them; each stage waits on the one before.
    auto counter = controlCounter;
    int j = 0;
    for (int i = 0; i < n; ++i)
    {
        // Every stage shares the channel's coefficient, so stages just switched in join the
        // sweep at once.
        if (counter == 0)
        {
            for (size_t c = 0; c < channels; ++c)
                setBreakFrequency (c, lfo.getReadPointer ((int) c)[j]);
            ++j;
        }

        if (channels == 2)
        {
            // Both channels' feedback saturations at once, without the scalar form's branch.
            auto* left = block.getChannelPointer (0);
            auto* right = block.getChannelPointer (1);
            const auto yLeft = runStages (0, left[i]);
            const auto yRight = runStages (1, right[i]);
            left[i] = yLeft;
            right[i] = yRight;
            feedbackState = qo::qodsp::tanhFloatPair (yLeft * feedbackGain[0].getNextValue(), yRight * feedbackGain[1].getNextValue());
        }
        else
        {
            for (size_t c = 0; c < channels; ++c)
            {
                auto* samples = block.getChannelPointer (c);
                samples[i] = runStages (c, samples[i]);
                feedbackState[c] = qo::qodsp::tanhFloat (samples[i] * feedbackGain[c].getNextValue());
            }
        }
        counter = (counter + 1) % controlInterval;
    }

    // The same value the local counter ends on: from 3, 10 samples lead to 1, so the next piece
    // waits 3 samples for its first control sample.
    controlCounter = (controlCounter + n) % controlInterval;
    mixer.mixWetSamples (block);
}
