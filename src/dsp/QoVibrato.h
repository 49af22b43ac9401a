#pragma once

#include "dsp/QoBandLimiter.h"
#include "dsp/QoLfoDelaySweep.h"
#include "dsp/QoLinearDelayLine.h"

#include <juce_dsp/juce_dsp.h>

/** Pitch vibrato: the input, band-limited by a high-pass and a low-pass filter, is read from a
    delay swept by a shaped LFO (the right channel's a set phase ahead); the output is the
    delayed signal alone, with no dry part. The delay never falls below 1 ms, so a depth below
    1/7 of full leaves a fixed 1 ms delay.

    The owner writes the public fields and calls update(); process() runs in place on one or two
    channels. */
class QoVibrato : public juce::dsp::ProcessorBase
{
public:
    static constexpr int maxDelaySamples = 5000;
    static constexpr float widthMs = 7.0f; // delay swing at full depth

    /** [message thread] */
    QoVibrato();

    /** Sizes the delay line and the LFO buffer; high-pass 20 Hz, low-pass 20 kHz; then
        update() and reset(). [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the delay line and the filters; restarts the LFO; every ramp at its target.
        [audio thread] */
    void reset() override;

    /** Moves the rate and the depth (held below 0.99999) into their ramps. [audio thread] */
    void update() noexcept;

    /** Cutoffs of the band-limiting filters, held below Nyquist. [audio thread] */
    void setFilterCutoffs (float highPassHz, float lowPassHz) noexcept;

    /** Phase of the right channel's LFO ahead of the left's, in cycles, reached over 10 ms.
        [audio thread] */
    void setStereoOffset (float cycles) noexcept { sweep.setStereoOffset (cycles); }

    float rate = 1.0f;        // Hz
    float depth = 0.25f;      // 0..1
    float baseDelayMs = 0.0f;

private:
    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;

    qoLfo::ShapeTable shape;
    QoLinearDelayLine delay { maxDelaySamples };
    QoLfoDelaySweep sweep;
    QoBandLimiter band { 20.0f, 20000.0f };
    size_t maxBlock = 0;
};
