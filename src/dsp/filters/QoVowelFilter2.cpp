/*
 * Turns a vowel choice into settings for parallel band-passes and sums their outputs. `setVowel`
 * looks up or blends formant frequencies and levels and hands them to the bands, while `setReso`
 * and `setGlideCoefficient` give one value to all bands. `process` cuts a block into pieces that
 * fit the buffers sized by `prepare`; `processPiece` then runs the bands on a copy of the input
 * and writes their scaled sum over the block.
 */
#include "dsp/filters/QoVowelFilter2.h"

#include <cmath>

namespace
{
struct VowelFormants
{
    std::array<float, 3> frequencies;
    std::array<float, 3> levels;
};

// The voice selects only the frequencies; the levels belong to the vowel alone. `voice` indexes
// the row directly, so the caller bounds it first.
VowelFormants vowelFormantsOf (int vowel, int voice) noexcept
{
    const auto& row = QoFormantTable::rowOf (vowel);
    return { row.frequencies[(size_t) voice], row.levels };
}

VowelFormants blendVowelFormants (const VowelFormants& a, const VowelFormants& b, float t) noexcept
{
    VowelFormants mix {};
    for (size_t k = 0; k < 3; ++k)
    {
        mix.frequencies[k] = a.frequencies[k] * (1.0f - t) + b.frequencies[k] * t;
        mix.levels[k] = a.levels[k] * (1.0f - t) + b.levels[k] * t;
    }
    return mix;
}
} // namespace

void QoVowelFilter2::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The floor applies to the rate that the owners read for the glide; the bands below get the
    // spec's own rate.
    sampleRate = std::max ((float) spec.sampleRate, minRate);

    const auto capacity = (size_t) spec.maximumBlockSize;
    bandBlock = juce::dsp::AudioBlock<float> (bandMemory, numBands * maxChannels, capacity);
    bandBlock.clear();
    inputBlock = juce::dsp::AudioBlock<float> (inputMemory, maxChannels, capacity);
    inputBlock.clear();

    for (auto& band : bands)
        band.prepare (spec.sampleRate);
}

void QoVowelFilter2::reset()
{
    for (auto& band : bands)
        band.reset();
}

void QoVowelFilter2::setVowel (int vowel, int newVoice, bool shouldMorph, std::array<int, 3> newMorphVowels, float position) noexcept
{
    morph = shouldMorph;
    morphVowels = newMorphVowels;
    // The voice comes from stored settings unchecked; an unknown one falls back to the first.
    voice = (unsigned int) newVoice < (unsigned int) QoFormantTable::numVoices ? newVoice : 0;
    morphPosition = juce::jlimit (0.0f, 1.0f, position);

    VowelFormants target {};

    if (! morph)
    {
        target = vowelFormantsOf (vowel, voice);
        // Stored only for a directly chosen vowel: while morphing, the getters keep returning the
        // last direct choice.
        chosenFrequencies = target.frequencies;
        chosenLevels = target.levels;
    }
    else
    {
        const auto m = morphPosition;
        const auto first = vowelFormantsOf (morphVowels[0], voice);
        const auto second = vowelFormantsOf (morphVowels[1], voice);
        const auto third = vowelFormantsOf (morphVowels[2], voice);

        // Each half of the range is stretched to a blend of 0..1: position 0.25 is halfway from
        // first to second, and 0.75 gives 2 · 0.75 - 1 = 0.5, halfway from second to third.
        if (m == 0.0f)
            target = first;
        else if (m < 0.5f)
            target = blendVowelFormants (first, second, 2.0f * m);
        else if (m == 0.5f)
            target = second;
        else if (m < 1.0f)
            target = blendVowelFormants (second, third, 2.0f * m - 1.0f);
        else
            target = third;
    }

    for (size_t k = 0; k < numBands; ++k)
    {
        bands[k].setTargetFrequency (target.frequencies[k]);
        bands[k].setLevel (target.levels[k]);
    }
}

void QoVowelFilter2::setReso (float resonance) noexcept
{
    // Q runs from 1 at resonance 0 through about 6.9 at 0.5 to 12 at 1. The fractional power gives
    // NaN for a negative resonance.
    const auto q = 1.0f + 11.0f * std::pow (resonance, 0.9f);

    for (auto& band : bands)
        band.setQ (q);
}

void QoVowelFilter2::setGlideCoefficient (float coefficient) noexcept
{
    for (auto& band : bands)
        band.setGlideCoefficient (coefficient);
}

float QoVowelFilter2::glideCoefficientFor (float smoothing, float rate) noexcept
{
    float seconds = 0.03f;

    // Both curves meet at the 30 ms default: the upper one starts from 0.03, and the lower one
    // ends at 0.0291 + 0.0009.
    if (smoothing > 0.5f)
        seconds = 0.57f * std::pow (2.0f * (smoothing - 0.5f), 1.9f) + 0.03f;
    else if (smoothing < 0.5f)
        seconds = 0.0291f * std::pow (2.0f * smoothing, 1.3f) + 0.0009f;

    // At 0.03 s and 44100 Hz with 32-sample chunks, the glide spans about 41 chunks and the
    // coefficient is about 0.0168. The floor of one chunk keeps it at or below ln 2 for very short
    // glides.
    return ln2 / std::max (seconds * rate / (float) FormantBp2::chunkLength, 1.0f);
}

void QoVowelFilter2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto capacity = inputBlock.getNumSamples();

    // With a capacity of 0, the loop below would never advance.
    if (context.isBypassed || capacity == 0)
        return;

    for (size_t start = 0; start < block.getNumSamples(); start += capacity)
        processPiece (block.getSubBlock (start, std::min (capacity, block.getNumSamples() - start)));
}

void QoVowelFilter2::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numChannels = std::min (block.getNumChannels(), maxChannels);
    const auto numSamples = block.getNumSamples();
    const auto input = inputBlock.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    input.copyFrom (block.getSubsetChannelBlock (0, numChannels));

    std::array<FormantBp2*, numBands> bandsToRun;
    std::array<juce::dsp::AudioBlock<float>, numBands> bandOutputs;
    for (size_t k = 0; k < numBands; ++k)
    {
        bandsToRun[k] = &bands[k];
        // Bands are packed by the channels in use, not by `maxChannels`: mono puts them in
        // channels 0, 1, 2, stereo in pairs from 0, 2, 4. The sums below rely on the same spacing.
        bandOutputs[k] = bandBlock.getSubsetChannelBlock (k * numChannels, numChannels).getSubBlock (0, numSamples);
    }
    FormantBp2::processBands (bandsToRun, input, bandOutputs);

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* out = block.getChannelPointer (ch);
        const auto n = (int) numSamples;
        // This add replaces the dry input in `out` with bands 0 and 1; the next one accumulates
        // band 2 on top.
        juce::FloatVectorOperations::add (out, bandBlock.getChannelPointer (ch), bandBlock.getChannelPointer (numChannels + ch), n);
        juce::FloatVectorOperations::add (out, bandBlock.getChannelPointer (2 * numChannels + ch), n);
        juce::FloatVectorOperations::multiply (out, outputScale, n);
    }
}
