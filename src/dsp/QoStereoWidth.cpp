/*
 * Splits a stereo pair into mid and side, scales each and recombines them in place. process()
 * draws one width per started 64 samples and holds its gains for that stretch. reset() sets the
 * glide's length, which is why prepare() goes through it.
 */
#include "dsp/QoStereoWidth.h"

#include <algorithm>

namespace
{
struct WidthGains
{
    // mid is declared first because side is initialised from it, and members initialise in
    // declaration order.
    float mid, side;

    explicit WidthGains (float w) noexcept
        : mid (1.0f / std::max (w + 1.0f, 2.0f)), side (w * mid)
    {
    }
};
} // namespace

QoStereoWidth::QoStereoWidth() = default;

void QoStereoWidth::prepare (const juce::dsp::ProcessSpec&)
{
    reset();
}

void QoStereoWidth::reset()
{
    width.reset (referenceRate, 0.001);
}

void QoStereoWidth::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto numSamples = (int) block.getNumSamples();
    const auto numChannels = (int) block.getNumChannels();
    auto* left = numChannels > 0 ? block.getChannelPointer (0) : nullptr;
    auto* right = numChannels > 1 ? block.getChannelPointer (1) : nullptr;

    auto gains = WidthGains (width.getNextValue());

    for (int start = 0; start < numSamples; start += stepInterval)
    {
        if (start > 0)
            gains = WidthGains (width.getNextValue());

        const auto end = std::min (numSamples, start + stepInterval);
        if (right != nullptr)
        {
            for (int i = start; i < end; ++i)
            {
                // With w = 2 the gains are 1/3 and 2/3, so inputs 1 and 0 become 1 and -1/3.
                const auto m = gains.mid * (left[i] + right[i]);
                const auto s = gains.side * (right[i] - left[i]);
                left[i] = m - s;
                right[i] = m + s;
            }
        }
        else if (left != nullptr)
        {
            // Equal channels have no side, which leaves twice the mid gain: 1 up to w = 1, 2/3 at
            // w = 2.
            for (int i = start; i < end; ++i)
                left[i] *= 2.0f * gains.mid;
        }
    }
}
