#pragma once

#include "dsp/FcractionalDelay.h"
#include "dsp/QoDynamicSmoother.h"
#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>

/** The signal path of the dual comb unit: a saturating feedback comb whose loop also holds a
    second comb acting as a Schroeder all-pass, with tone (the all-pass gain), feedback, output
    gain, a stereo cross-feedback mode and a dry/wet mixer of its own.

    The recirculation per channel: comb 1 (its time plus one sample) → tanh(g · y) → 120 Hz
    high-pass → 13 kHz low-pass (at most 0.49 of the rate) → all-pass (comb 2, gain k) → plus the input → comb 1; the
    output is w + 0.3 · (x + w), w being the all-pass output. The loop gain g runs from 0.3 at
    feedback 0 to 0.999 at feedback 1. Each comb's time follows its tuning control through a
    dynamic smoother, from min to max of its range along (20^tune − 1) / 19.

    In cross-feedback mode the channels exchange what they feed back into their combs, and the
    right channel's combs run at 1.1 and 0.9 times the times. A one-channel block runs the left
    channel's path alone (there is nothing to cross with).

    The owner writes the tuning fields and the setters between blocks. prepare allocates
    [message thread]; every other operation is [audio thread]. */
class QoDualComb : public juce::dsp::ProcessorBase
{
public:
    /** Longest delay each comb's line holds, in seconds. */
    static constexpr float lineSeconds = 0.5f;

    QoDualComb();

    /** Sizes the combs, the mixer, the filters and the gain for the spec, then reset(). */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Runs both combs over up to two channels of the block in place and mixes with the dry
        input; a bypassed context is left as it is. Blocks longer than prepared for are taken
        in pieces. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears both combs and the filters, snaps the feedback and tone smoothers, the gain and
        the mixer. The loop registers and the time glides are kept (see snapDelayTimes). */
    void reset() override;

    /** Seconds of delay for a tuning control 0..1 in range 0 (1..35 ms) or 1 (1..300 ms):
        min + (max − min) · (20^tune − 1) / 19, 20^tune through the Padé exponential. */
    static float timeForTune (float tune, std::uint8_t range) noexcept;

    /** Puts both combs' time glides at the times of their present tunings, so they start there
        without gliding. */
    void snapDelayTimes() noexcept;

    /** Feedback amount 0..1, reached over 1 ms one step per block. */
    void setFeedback (float amount) noexcept { feedbackSmoother.setTargetValue (amount); }

    /** All-pass gain k (the unit feeds 1 − tone, 0.01..0.9), reached like the feedback. */
    void setTone (float k) noexcept { toneSmoother.setTargetValue (k); }

    /** Wet proportion 0..1 of the mixer (square-root 3 dB rule). */
    void setWetMix (float proportion) noexcept { dryWetMixer.setWetMixProportion (proportion); }

    /** Wet gain in decibels, ramped over 0.04 s. */
    void setOutputGainDecibels (float decibels) noexcept { outputGain.setGainDecibels (decibels); }

    float getTime1() const noexcept { return time1; }
    float getTime2() const noexcept { return time2; }

    // Tuning, written by the owner between blocks.
    float tune1 = 0.5f, tune2 = 0.5f;   // 0..1; the owner keeps them at least 1e-5
    std::uint8_t range1 = 0, range2 = 0; // 0 short, 1 long
    bool crossFeedback = false;

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    using Tpt = QoTptOnePole<float>;

    /** What the loop holds for a piece: the combs' target times, the loop gain and the tone. */
    struct Loop
    {
        float target1, target2, g, k;
    };

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;

    template <size_t numChannels>
    void runLoop (juce::dsp::AudioBlock<float> block, const Loop& loop, bool crossing) noexcept;

    float sampleRateF = 44100.0f;
    std::array<float, 2> loopIn {};
    std::array<float, 2> apIn {};
    float time1 = 0.0f, time2 = 0.0f;
    Ramp feedbackSmoother { 0.5f };
    Ramp toneSmoother { 0.5f };
    FcractionalDelay<float> comb1, comb2;
    Tpt lowPass, highPass;
    juce::dsp::Gain<float> outputGain;
    juce::dsp::DryWetMixer<float> dryWetMixer { 0 };
    QoDynamicSmoother timeSmoother;
    size_t maxBlock = 0;
    size_t preparedChannels = 0;
};
