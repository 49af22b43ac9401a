#pragma once

#include "dsp/QoBandLimiter.h"
#include "dsp/QoLfoDelaySweep.h"
#include "dsp/QoLinearDelayLine.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Flanger: a short delay per channel swept by a shaped LFO, read 31 samples past its swept
    time, with a high-pass and a low-pass filter in the loop and tanh-saturated feedback, so the
    fed-back signal never exceeds magnitude 1. Its own square-root 3 dB mixer blends the result
    with the input.

    The owner writes the public fields and calls update() after changing them (each call also
    moves the stereo-offset smoother one step); process() runs in place on one or two
    channels. */
class QoFlanger : public juce::dsp::ProcessorBase
{
public:
    static constexpr float swingMs = 5.5f;    // delay swing at full depth
    static constexpr int readOffsetSamples = 31;

    /** [message thread] */
    QoFlanger();

    /** Sizes the delay line (0.3 s), the LFO buffer and the mixer; high-pass 100 Hz, low-pass
        14 kHz; then update() and reset(). [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the delay line, the feedback and the filters; restarts the LFO; every ramp at its
        target. [audio thread] */
    void reset() override;

    /** Moves the fields into the ramps and the mixer. [audio thread] */
    void update() noexcept;

    /** Cutoff of the loop's high-pass, held below Nyquist. [audio thread] */
    void setHighPassCutoff (float hz) noexcept;

    /** The LFO, for tempo sync: its tempo fields and phase. [audio thread] */
    QoStereoPhasor& getLfo() noexcept { return sweep.phasor; }

    float rate = 1.0f;        // Hz
    float depth = 0.25f;      // 0..1
    float feedback = 0.0f;    // 0..1
    float mix = 0.5f;         // wet proportion 0..1
    float baseDelayMs = 7.0f;
    int waveform = 0;         // 0 sine, 1 squared triangle; others are held to these
    bool invertFeedback = false;
    /** Target of the stereo-offset smoother: the right LFO's lead in cycles. */
    float stereoOffset = 0.0f;

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;

    /** Samples whose feedback is saturated together: no read reaches back fewer. */
    static constexpr size_t stretchLength = (size_t) readOffsetSamples;

    std::array<qoLfo::ShapeTable, 2> shapes;
    QoLinearDelayLine delay;
    QoLfoDelaySweep sweep;
    std::array<Ramp, 2> feedbackGain;
    std::array<float, 2> feedbackState {};
    Ramp offsetSmoother;
    juce::dsp::DryWetMixer<float> mixer { 0 };
    QoBandLimiter loopFilters { 100.0f, 14000.0f };
    size_t maxBlock = 0;
};
