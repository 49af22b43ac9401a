/*
 * Reduces the amplitude resolution of a signal, with a choice of error feedback or plain rounding.
 * process() fills the dither, takes one step of the bit depth glide, and runs quantise() between
 * the input gain and its reciprocal. quantise() picks a per-sample formula by mode and hands it to
 * runChannels(), which carries each channel's error states from block to block. prepare() must
 * come first, since an empty dither buffer makes process() return without doing anything.
 */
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

// A control of 0.5 gives floor(8.75) = 8 bits, hence 2^7 = 128 levels per unit or a step of 2^−8.
// The tables interpolate between 128 points, so a control near a change of bit count gives a value
// in between.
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
    // Both gains go back to 1, so an input gain set before prepare() or reset() has to be set
    // again afterwards.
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
    // The gain must not be 0, as its reciprocal would be infinite. With a gain of 2 the signal
    // meets the quantiser twice as large, so the steps and the gates act at half their size
    // relative to the input.
    outputGain.setGainLinear (1.0f / gain);
}

void QoBitCrusher::fillDither (size_t n) noexcept
{
    for (size_t i = 0; i < n; ++i)
    {
        // The unsigned cast maps the whole integer range to 0..1. The cap is needed because values
        // just under 1 would round up to 1 as a float.
        const auto u = (double) (juce::uint32) noiseSource.nextInt() / 4294967296.0;
        dither[i] = 2.0f * (std::min ((float) u, 0.99999988f) - 0.5f) * bitcrusher::ditherScale;
    }
}

template <typename Step>
void QoBitCrusher::runChannels (juce::dsp::AudioBlock<float>& block, size_t n, Step&& step) noexcept
{
    const auto channels = std::min (block.getNumChannels(), maxChannels);
    // The states are worked on in local copies and stored once at the end. With a mono block the
    // second channel's states are left alone.
    std::array<Feedback, maxChannels> states {};
    for (size_t ch = 0; ch < channels; ++ch)
        states[ch] = { errors[ch], secondErrors[ch], previous[ch] };

    // The channels' feedback recursions side by side, so that they overlap.
    if (channels == 2)
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);
        for (size_t i = 0; i < n; ++i)
        {
            left[i] = step (states[0], left[i], dither[i]);
            right[i] = step (states[1], right[i], dither[i]);
        }
    }
    else if (channels == 1)
    {
        auto* samples = block.getChannelPointer (0);
        for (size_t i = 0; i < n; ++i)
            samples[i] = step (states[0], samples[i], dither[i]);
    }

    for (size_t ch = 0; ch < channels; ++ch)
    {
        errors[ch] = states[ch].u;
        secondErrors[ch] = states[ch].v;
        previous[ch] = states[ch].p;
    }
}

template <typename Run>
void QoBitCrusher::withLevels (float bits, Run&& run) const noexcept
{
    const auto levels = levelTable.processSample (bits);
    // frexp returns exactly 0.5 for positive powers of two only: 128 is 0.5 · 2^8, while 96 is
    // 0.75 · 2^7 and takes the division.
    int exponent = 0;
    // Dividing by a power of two rounds as multiplying by its exact reciprocal does; the
    // product is quicker on the feedback path. Between the table's steps levels is no power.
    if (std::frexp (levels, &exponent) == 0.5f)
    {
        const auto reciprocal = 1.0f / levels;
        run ([levels, reciprocal] (float y) noexcept { return std::floor (levels * y + 0.5f) * reciprocal; });
    }
    else
    {
        run ([levels] (float y) noexcept { return std::floor (levels * y + 0.5f) / levels; });
    }
}

void QoBitCrusher::quantise (juce::dsp::AudioBlock<float>& block, size_t n, float bits) noexcept
{
    switch (mode)
    {
        case 0:
            withLevels (bits, [&] (auto toLevel) noexcept
            {
                runChannels (block, n, [toLevel] (Feedback& f, float in, float ditherSample) noexcept
                {
                    const auto quiet = std::abs (in) < bitcrusher::gateMode0;
                    const auto x = quiet ? 0.0f : in;
                    const auto noise = quiet ? 0.0f : ditherSample;
                    // The running error gains the input and loses the previous output, so the mean
                    // output follows the input. With two levels per unit, a steady 0.3 and no
                    // dither, the output repeats 0.5, 0, 0.5, 0, 0.5, whose mean is 0.3.
                    f.u += x - f.p;
                    f.p = toLevel (noise + f.u);
                    return f.p;
                });
            });
            break;
        case 1:
            withLevels (bits, [&] (auto toLevel) noexcept
            {
                runChannels (block, n, [toLevel] (Feedback& f, float in, float) noexcept
                {
                    const auto x = std::abs (in) < bitcrusher::gateMode1 ? 0.0f : in;
                    f.u += x - f.p;
                    // A second sum runs over the first error and is what gets rounded. The
                    // previous output is subtracted from both sums, so p may change only after
                    // them.
                    f.v += f.u - f.p;
                    f.p = toLevel (f.v);
                    return f.p;
                });
            });
            break;
        case 2:
        {
            const auto step = stepTable.processSample (bits);
            runChannels (block, n, [step] (Feedback&, float in, float ditherSample) noexcept
            {
                // Here the dither is added after the division, so it is a fraction of a step, not
                // of full scale as in mode 0.
                return step * std::floor (in / step + 0.5f + ditherSample);
            });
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
    // One glide step per call, whatever the block length; bypassed and empty blocks return earlier
    // and leave the glide where it is.
    const auto bits = juce::jlimit (0.0f, 1.0f, bitsControl.getNextValue());

    inputGain.process (context);
    quantise (block, n, bits);
    outputGain.process (context);

    // The gate silences the input but not the stored error, so the error is drained here, once per
    // block. At 0.98 it halves in about 34 blocks, at 0.9 in about 7. The test looks at the last
    // output sample alone.
    for (size_t ch = 0; ch < maxChannels; ++ch)
    {
        if (std::abs (previous[ch]) < bitcrusher::leakLevel)
        {
            errors[ch] *= mode == 0 ? 0.98f : 0.9f;
            secondErrors[ch] *= 0.9f;
        }
    }
    // Plain rounding uses no history, and clearing it lets a later switch to mode 0 or 1 start
    // from zero.
    if (mode == 2)
    {
        errors.fill (0.0f);
        secondErrors.fill (0.0f);
        previous.fill (0.0f);
    }
}
