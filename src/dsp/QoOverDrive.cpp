#include "dsp/QoOverDrive.h"

#include <cmath>

void QoOverDrive::prepare (const juce::dsp::ProcessSpec& spec)
{
    drive.reset ((int) std::floor (spec.sampleRate * rampSeconds));
}

void QoOverDrive::reset()
{
    drive.setCurrentAndTargetValue (drive.getTargetValue());
}

void QoOverDrive::setDrive (float newDrive) noexcept
{
    drive.setTargetValue (driveScale * newDrive);
    if (! drive.isSmoothing())
        updateCurve (drive.getTargetValue());
}

void QoOverDrive::updateCurve (float t) noexcept
{
    const auto d = 0.48f + 0.52f * t;
    const auto d2 = d * d;
    const auto halfD = 0.5 * (double) d;
    // k = 0.5·d − 0.5·d³ + 24·d⁷, the 0.5·d terms in double precision.
    const auto k = (float) (((double) (24.0f * d2 * d2 * d) - halfD) * (double) d2 + halfD);
    const auto g = 0.33f + d * (2.0f - d) * (k - 0.33f);

    curveGain = k;
    normaliser = 1.0f / softClip (g);
}

void QoOverDrive::shape (juce::dsp::AudioBlock<float> block) const noexcept
{
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* samples = block.getChannelPointer (ch);
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            samples[i] = softClip (curveGain * samples[i]) * normaliser;
    }
}

void QoOverDrive::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    const auto channels = block.getNumChannels();
    if (channels < 1 || channels > 2)
        return;

    const auto n = block.getNumSamples();
    for (size_t start = 0; start < n;)
    {
        if (! drive.isSmoothing())
        {
            shape (block.getSubBlock (start));
            return;
        }

        const auto length = std::min (rampChunk, n - start);
        updateCurve (drive.getNextValue());
        shape (block.getSubBlock (start, length));
        start += length;
    }
}
