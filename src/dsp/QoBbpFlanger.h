#pragma once

#include "dsp/QoBandLimiter.h"
#include "dsp/QoLfoShape.h"
#include "dsp/QoLinearDelayLine.h"
#include "dsp/QoStereoPhasor.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Endless ("barber-pole") flanger: per channel three delay voices whose delay times ramp as
    sawtooths a third of a cycle apart, each faded in and out by a triangle window that is 0
    where its sawtooth jumps, so the sum sweeps one way without audible resets. Each voice has
    tanh-saturated feedback; an output gain follows the voices and the core's square-root 3 dB
    mixer blends the result with the input. The input to the voices is band-limited by a
    low-cut and a high-cut filter (the dry path is not).

    The owner writes the public fields and calls update() after changing them (each call also
    moves the stereo-offset smoother one step); process() runs in place on one or two
    channels. */
class QoBbpFlanger : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numVoices = 3;
    static constexpr float sweepMs = 6.0f; // longest delay at full depth

    /** [message thread] */
    QoBbpFlanger();

    /** Sizes the voices' delay lines (0.1 s) and blocks, the gain and the mixer; low-cut
        180 Hz, high-cut 12 kHz; then update() and reset(). [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the voices and the filters; restarts the LFO; every ramp at its target.
        [audio thread] */
    void reset() override;

    /** Moves the fields into the ramps and the mixer. [audio thread] */
    void update() noexcept;

    /** Cutoff of the low-cut filter, held below Nyquist. [audio thread] */
    void setLowCutCutoff (float hz) noexcept;

    /** Linear output gain, reached over 0.04 s. [audio thread] */
    void setOutputGain (float gain) noexcept { outputGain.setGainLinear (gain); }

    /** The LFO, for tempo sync: its tempo fields and phase. [audio thread] */
    QoStereoPhasor& getLfo() noexcept { return phasor; }

    float rate = 1.0f;     // Hz
    float depth = 0.25f;   // 0..1
    float feedback = 0.0f; // 0..1
    float mix = 0.5f;      // wet proportion 0..1
    int direction = 0;     // 0: the delays shrink; otherwise they grow
    bool invertFeedback = false;
    /** Target of the stereo-offset smoother: the right LFO's lead in cycles. */
    float stereoOffset = 0.0f;

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    struct Voice
    {
        QoLinearDelayLine delay;
        std::array<float, 2> feedbackState {};
        juce::AudioBuffer<float> window, delayTime; // two channels × maximum block
        Ramp depth;
    };

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;
    /** Each voice's window and delay time per channel and sample. */
    void writeVoiceControls (size_t numChannels, size_t numSamples) noexcept;

    qoLfo::ShapeTable window;
    std::array<Ramp, 2> feedbackGain;
    Ramp offsetSmoother;
    juce::dsp::DryWetMixer<float> mixer { 0 };
    juce::dsp::Gain<float> outputGain;
    QoBandLimiter band { 180.0f, 12000.0f };
    QoStereoPhasor phasor;
    std::array<Voice, numVoices> voices;
    double sampleRate = 44100.0;
    float samplesPerMs = 44.1f;
    size_t maxBlock = 0;
};
