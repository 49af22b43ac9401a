#include "dsp/QoMTapDelay.h"

#include "dsp/QoTanh.h"
#include "dsp/QoVectorOps.h"

#include <cmath>

namespace
{
constexpr double tapLineSeconds = 5.6;
constexpr double timeGlideSeconds = 0.9;
constexpr double spreadRampSeconds = 0.2;
constexpr float minDelayMs = 1.0f;
} // namespace

void QoMTapDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareShared (spec);
    const auto longest = (int) std::lround (tapLineSeconds * spec.sampleRate);
    for (auto* line : { &inputLine, &feedbackLine })
        line->prepare (std::max (longest, 3) + 1);
    for (auto& glide : timeSmoothers)
        glide.reset (spec.sampleRate, timeGlideSeconds);
    update();
    reset();
}

void QoMTapDelay::reset()
{
    resetShared();
    for (auto* line : { &inputLine, &feedbackLine })
        line->clear();
    for (auto& glide : timeSmoothers)
        glide.setCurrentAndTargetValue (glide.getTargetValue());
    for (auto& ramp : spreadSmoothers)
        ramp.reset (sampleRate, spreadRampSeconds);
}

void QoMTapDelay::update() noexcept
{
    updateShared();
    timeSmoothers[0].setTargetValue (timeMsL);
    timeSmoothers[1].setTargetValue (timeMsR);
}

void QoMTapDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto channels = beginBlock (context);
    if (channels == 0)
        return;

    auto& block = context.getOutputBlock();
    const auto n = (int) std::min (block.getNumSamples(), (size_t) lfoBuffer.getNumSamples());

    // A fixed modulation amplitude; the LFO values become the base delay in samples.
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* d = lfoBuffer.getWritePointer (ch);
        qoVec::vsmul (d, lfoAmplitude, d, n);
        auto& time = timeSmoothers[(size_t) ch];
        for (int i = 0; i < n; ++i)
            d[i] = samplesPerMs * std::max (minDelayMs, modAmountMs + time.getNextValue() + d[i] * modAmountMs);
    }

    inputGain.process (context);

    for (int ch = 0; ch < std::min (channels, (int) feedbackState.size()); ++ch)
    {
        auto* x = block.getChannelPointer ((size_t) ch);
        const auto* base = lfoBuffer.getReadPointer (ch);
        auto& spread = spreadSmoothers[(size_t) ch];
        auto& state = feedbackState[(size_t) ch];
        auto& gain = feedbackSmoothers[(size_t) ch];
        for (int i = 0; i < n; ++i)
        {
            const auto s = spread.getNextValue();
            inputLine.push (ch, x[i]);
            feedbackLine.push (ch, x[i] - state);

            auto y = 0.0f;
            for (int k = 0; k < numTaps - 1; ++k)
                y += inputLine.pop (ch, (1.0f + (float) k * s) * base[i]);
            y += feedbackLine.pop (ch, (1.0f + (float) (numTaps - 1) * s) * base[i]);

            y = loopFilters (y, ch);
            x[i] = y;
            state = qo::qodsp::tanhFloat (y * gain.getNextValue());
        }
    }

    endBlock (block);
}
