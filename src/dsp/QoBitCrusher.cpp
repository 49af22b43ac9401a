#include "dsp/QoBitCrusher.h"

#include <cmath>

namespace bitcrusher
{
constexpr double gainRampSeconds = 0.01;
constexpr double bitsRampSeconds = 0.0001;
constexpr float ditherScale = 1.526e-5f;
constexpr float gateMode0 = 0.005f;
constexpr float gateMode1 = 0.009f;
constexpr float leakLevel = 0.01f;

/** Bits of a bit depth control: 1 to 16. */
float bitsOf (float x) noexcept { return std::floor (1.0f + 15.5f * x); }
} // namespace bitcrusher

QoBitCrusher::QoBitCrusher()
    : levelTable ([] (float x) { return std::exp2 (bitcrusher::bitsOf (x) - 1.0f); }, 0.0f, 1.0f, 128),
      stepTable ([] (float x) { return std::exp2 (-bitcrusher::bitsOf (x)); }, 0.0f, 1.0f, 128)
{
    inputGain.setGainLinear (1.0f);
    outputGain.setGainLinear (1.0f);
}

void QoBitCrusher::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    dither.assign (spec.maximumBlockSize, 0.0f);
    for (auto* gain : { &inputGain, &outputGain })
    {
        gain->prepare (spec);
        gain->setRampDurationSeconds (bitcrusher::gainRampSeconds);
    }
    reset();
}

void QoBitCrusher::reset()
{
    bitsControl.reset ((int) std::floor (sampleRate * bitcrusher::bitsRampSeconds));
    inputGain.setGainLinear (1.0f);
    outputGain.setGainLinear (1.0f);
    inputGain.reset();
    outputGain.reset();
}

void QoBitCrusher::setBits (float bits) noexcept
{
    bitsControl.setTargetValue (juce::jlimit (0.00001f, 1.0f, bits));
}

void QoBitCrusher::setInputGain (float gain) noexcept
{
    inputGain.setGainLinear (gain);
    outputGain.setGainLinear (1.0f / gain);
}

void QoBitCrusher::fillDither (size_t n) noexcept
{
    for (size_t i = 0; i < n; ++i)
    {
        const auto u = (double) (juce::uint32) noiseSource.nextInt() / 4294967296.0;
        dither[i] = 2.0f * (std::min ((float) u, 0.99999988f) - 0.5f) * bitcrusher::ditherScale;
    }
}

void QoBitCrusher::quantise (float* samples, size_t n, size_t ch, float bits) noexcept
{
    auto& u = errors[ch];
    auto& v = secondErrors[ch];
    auto& p = previous[ch];

    switch (mode)
    {
        case 0:
        {
            const auto levels = levelTable.processSample (bits);
            for (size_t i = 0; i < n; ++i)
            {
                const auto quiet = std::abs (samples[i]) < bitcrusher::gateMode0;
                const auto x = quiet ? 0.0f : samples[i];
                const auto noise = quiet ? 0.0f : dither[i];
                u += x - p;
                p = std::floor (levels * (noise + u) + 0.5f) / levels;
                samples[i] = p;
            }
            break;
        }
        case 1:
        {
            const auto levels = levelTable.processSample (bits);
            for (size_t i = 0; i < n; ++i)
            {
                const auto x = std::abs (samples[i]) < bitcrusher::gateMode1 ? 0.0f : samples[i];
                u += x - p;
                v += u - p;
                p = std::floor (levels * v + 0.5f) / levels;
                samples[i] = p;
            }
            break;
        }
        case 2:
        {
            const auto step = stepTable.processSample (bits);
            for (size_t i = 0; i < n; ++i)
                samples[i] = step * std::floor (samples[i] / step + 0.5f + dither[i]);
            break;
        }
        default: break;
    }
}

void QoBitCrusher::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    // The dither block holds one maximum block; the rack never runs a longer one.
    const auto n = std::min (block.getNumSamples(), dither.size());
    if (n == 0)
        return;

    if (mode != 1)
        fillDither (n);
    const auto bits = juce::jlimit (0.0f, 1.0f, bitsControl.getNextValue());

    inputGain.process (context);
    for (size_t ch = 0; ch < std::min (block.getNumChannels(), maxChannels); ++ch)
        quantise (block.getChannelPointer (ch), n, ch, bits);
    outputGain.process (context);

    for (size_t ch = 0; ch < maxChannels; ++ch)
    {
        if (std::abs (previous[ch]) < bitcrusher::leakLevel)
        {
            errors[ch] *= mode == 0 ? 0.98f : 0.9f;
            secondErrors[ch] *= 0.9f;
        }
    }
    if (mode == 2)
    {
        errors.fill (0.0f);
        secondErrors.fill (0.0f);
        previous.fill (0.0f);
    }
}
