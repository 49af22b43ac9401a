#pragma once

#include "dsp/QoBandLimiter.h"
#include "dsp/QoLfoDelaySweep.h"
#include "dsp/QoLinearDelayLine.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Two-voice chorus, one modulated delay per channel: the input, band-limited by a low-cut and a
    high-cut filter, runs through a delay swept by a shaped LFO (the right channel's LFO a set
    phase ahead), with a feedback path that subtracts the delayed signal (adds it when
    `invertFeedback` is set). Its own square-root 3 dB mixer blends the result with the
    unfiltered input.

    The owner writes the public fields and calls update() at most once per block; process()
    runs in place on one or two channels. */
class QoChorus : public juce::dsp::ProcessorBase
{
public:
    static constexpr int maxDelaySamples = 5000;
    static constexpr float swingMs = 5.0f; // delay swing at full depth

    /** [message thread] */
    QoChorus();

    /** Sizes the delay line, the LFO buffer and the mixer; low-cut 20 Hz, high-cut 20 kHz;
        then update() and reset(). [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the delay line, the feedback and the filters; restarts the LFO; every ramp at its
        target. [audio thread] */
    void reset() override;

    /** Moves the fields into the ramps and the mixer. [audio thread] */
    void update() noexcept;

    /** Cutoffs of the filters in front of the delay, held below Nyquist. [audio thread] */
    void setFilterCutoffs (float lowCutHz, float highCutHz) noexcept;

    /** Phase of the right channel's LFO ahead of the left's, in cycles, reached over 10 ms.
        [audio thread] */
    void setStereoOffset (float cycles) noexcept { sweep.setStereoOffset (cycles); }

    float rate = 1.0f;        // Hz
    float depth = 0.25f;      // 0..1
    float feedback = 0.0f;    // 0..1
    float mix = 0.5f;         // wet proportion 0..1
    float baseDelayMs = 7.0f;
    int waveform = 0;         // 0 sine-based, 1 triangle-based
    bool invertFeedback = false;

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;

    std::array<qoLfo::ShapeTable, 2> shapes;
    QoLinearDelayLine delay { maxDelaySamples };
    QoLfoDelaySweep sweep;
    std::array<Ramp, 2> feedbackGain;
    std::array<float, 2> feedbackState {};
    juce::dsp::DryWetMixer<float> mixer { 0 };
    QoBandLimiter band { 20.0f, 20000.0f };
    size_t maxBlock = 0;
};
