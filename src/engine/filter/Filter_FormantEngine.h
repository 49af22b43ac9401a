#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/filters/QoVowelFilter2.h"
#include "engine/filter/Filter_EngineBase.h"
#include "engine/filter/Filter_FormantDisplay.h"
#include "engine/filter/Filter_VoiceScratch.h"

#include <array>

/** Filter type 4 ("Formant"): four vowel units, each a vowel filter set to one vowel or
    morphing through three, at the four corners of an XY pad. The XY position blends the four
    outputs bilinearly: unit 0 sits at X low and Y high, unit 1 at both high, unit 2 at both low,
    unit 3 at X high and Y low; the centre gives each a quarter. A rotary motion can circle the
    position around its set point at a free or tempo-synced rate. A common resonance, a formant
    glide ("smooth") and an output gain (−12..+12 dB) complete it; the sum of the units is
    raised by 1.8 before the gain.

    Controls, the position and the weights are computed once per block; the weights ramp over
    5 ms per sample. The moved position goes to a Filter_FormantDisplay that the owner keeps. */
class Filter_FormantEngine : public Filter_EngineBase
{
public:
    static constexpr int numUnits = 4;

    /** [message thread] */
    Filter_FormantEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse, FxDataHandler& fxDataToUse,
                          GateCtrlSeqData& seqDataToUse, Filter_FormantDisplay& displayToUse);
    ~Filter_FormantEngine() override;

    /** Allocates the scratch blocks, prepares the units, the rotary phasor and the gain, then
        reset(). [message thread, before the engine runs or while the audio thread is not
        running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Filters up to two channels of the block in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** The corner weights and the output gain jump to their targets. [audio thread] */
    void reset() override;

    /** Clears the vowel units, fades the weights in from 0 and the gain from 0 dB again, and
        starts the rotary motion from its first phase. [audio thread] */
    void restart() override;

    /** The index a vowel unit without morph plays: value + 4 · modulation, truncated toward
        zero, a negative index wrapping once (+5), then held to 0..4 (A, E, I, O, U). */
    static int vowelIndex (float value, float modulation) noexcept;

    /** The weights of units 0..3 at a position (x, y), each 0..1 (the bilinear corner blend,
        exactly a quarter each at the centre). */
    static std::array<float, numUnits> cornerWeights (float x, float y) noexcept;

    /** The vowel unit u. [audio thread, or any thread while the engine does not run] */
    const QoVowelFilter2& getUnit (int u) const noexcept { return units[(size_t) u]; }

    /** The weight unit u ramps towards. [audio thread, or any thread while the engine does not run] */
    float getWeightTarget (int u) const noexcept { return weights[(size_t) u].getTargetValue(); }

    /** The position of the last block. [audio thread, or any thread while the engine does not run] */
    FormantXySnapshot getPosition() const noexcept { return position; }

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;
    void updateVowels (int n) noexcept;
    float rotaryRateHz (int n, float bpm) noexcept;
    std::array<float, 2> rotaryOffset (int n) noexcept;
    void postPosition() noexcept;

    Filter_FormantDisplay& display;
    std::array<Ramp, numUnits> weights;
    std::array<QoVowelFilter2, numUnits> units;
    juce::dsp::Gain<float> outputGain;
    QoSimdPhasor rotaryPhasor;
    Filter_VoiceScratch scratch { numUnits };
    FormantXySnapshot position, shown;
};
