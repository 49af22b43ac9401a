#pragma once

#include "QoJuce.h"
#include "dsp/filters/FormantBp2.h"
#include "dsp/filters/QoFormantTable.h"

#include <array>

/** Vowel filter: three formant band-passes run in parallel on the input, each tuned to one
    formant of the chosen vowel and voice and weighted by that formant's level; the output is
    their sum times 0.4. A vowel is chosen directly, or the filter morphs through three vowels.

    Made for one or two channels; further channels are left untouched. `prepare` allocates the
    work buffers and belongs to the owner's preparation [message thread]; every other operation
    is [audio thread]. */
class QoVowelFilter2 : public juce::dsp::ProcessorBase
{
public:
    QoVowelFilter2() = default;

    /** Allocates the work buffers for the spec's block size and prepares the three bands. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Filters the block in place; blocks longer than the prepared size are taken in pieces. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the bands' ramps and clears their states; glides continue where they are. */
    void reset() override;

    /** Sets the bands' target frequencies and levels. Without morph: from `vowel` (outside 0..4
        means vowel 0). With morph: position 0, 0.5 and 1 give `morphVowels` 0, 1 and 2, blended
        linearly in between; the position is bounded to [0, 1]. A voice outside 0..2 means 0. */
    void setVowel (int vowel, int voice, bool morph, std::array<int, 3> morphVowels, float position) noexcept;

    /** Resonance 0..1 of all three bands: Q = 1 + 11 · r^0.9, ramped. */
    void setReso (float resonance) noexcept;

    /** Writes the glide coefficient of every band (one-pole step per 32 samples). */
    void setGlideCoefficient (float coefficient) noexcept;

    /** The glide coefficient for a smoothing control x in 0..1 at a given rate: ln 2 over the
        number of chunks in the glide time (0.9 ms at 0, 30 ms at 0.5, 600 ms at 1). */
    static float glideCoefficientFor (float smoothing, float sampleRate) noexcept;

    /** max(host rate, 8000); the owners compute the glide coefficient from it. */
    float getSampleRate() const noexcept { return sampleRate; }
    const FormantBp2& getBand (size_t index) const noexcept { return bands[index]; }
    bool isMorphing() const noexcept { return morph; }
    float getMorphPosition() const noexcept { return morphPosition; }
    int getVoice() const noexcept { return voice; }
    const std::array<float, 3>& getChosenFrequencies() const noexcept { return chosenFrequencies; }
    const std::array<float, 3>& getChosenLevels() const noexcept { return chosenLevels; }

private:
    static constexpr size_t numBands = QoFormantTable::numFormants;
    static constexpr size_t maxChannels = 2;
    static constexpr float minRate = 8000.0f;
    static constexpr float outputScale = 0.4f;
    static constexpr float ln2 = 0.6931472f;

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;

    float sampleRate = 44100.0f;
    bool morph = false;
    float morphPosition = 0.0f;
    int voice = 0;
    std::array<float, 3> chosenFrequencies {};
    std::array<float, 3> chosenLevels {};
    juce::HeapBlock<char> bandMemory;
    juce::dsp::AudioBlock<float> bandBlock;
    juce::HeapBlock<char> inputMemory;
    juce::dsp::AudioBlock<float> inputBlock;
    std::array<FormantBp2, numBands> bands;
    std::array<int, 3> morphVowels {};
};
