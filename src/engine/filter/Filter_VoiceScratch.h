#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

/** The work memory of a filter engine that runs several stereo voices side by side on copies
    of its input, each voice then added into the output: a pair of channels per voice and one
    channel for a phase ramp, each of the maximum block size.

    prepare allocates [message thread]; every other operation is [audio thread]. */
class Filter_VoiceScratch
{
public:
    explicit Filter_VoiceScratch (size_t numVoicesToUse) : numVoices (numVoicesToUse) {}

    /** Sizes every channel for blocks of up to `capacity` samples and clears them. */
    void prepare (size_t capacity)
    {
        voices = juce::dsp::AudioBlock<float> (voiceMemory, 2 * numVoices, capacity);
        voices.clear();
        phases = juce::dsp::AudioBlock<float> (phaseMemory, 1, capacity);
        phases.clear();
    }

    /** The longest piece the scratch holds; 0 before prepare. */
    size_t capacity() const noexcept { return phases.getNumSamples(); }

    /** Voice v's channels for a block shaped like `like` (at most two channels). */
    juce::dsp::AudioBlock<float> voice (size_t v, const juce::dsp::AudioBlock<float>& like) const noexcept
    {
        return voices.getSubsetChannelBlock (2 * v, like.getNumChannels()).getSubBlock (0, like.getNumSamples());
    }

    /** The phase channel, for a block of up to the capacity. */
    juce::dsp::AudioBlock<float>& phaseBlock() noexcept { return phases; }

    void clearPhases() noexcept { phases.clear(); }

    /** Calls piece (block) on consecutive pieces of at most the capacity of the context's first
        two channels; a bypassed context, or a scratch not yet prepared, runs nothing. */
    template <typename Piece>
    void forEachPiece (const juce::dsp::ProcessContextReplacing<float>& context, Piece&& piece) const noexcept
    {
        const auto length = capacity();
        if (context.isBypassed || length == 0)
            return;

        auto& block = context.getOutputBlock();
        const auto stereo = block.getSubsetChannelBlock (0, std::min (block.getNumChannels(), (size_t) 2));
        const auto n = block.getNumSamples();
        for (size_t start = 0; start < n; start += length)
            piece (stereo.getSubBlock (start, std::min (length, n - start)));
    }

private:
    const size_t numVoices;
    juce::HeapBlock<char> voiceMemory, phaseMemory;
    juce::dsp::AudioBlock<float> voices, phases;
};
