#pragma once

#include "dsp/QoBandLimiter.h"
#include "dsp/QoLfoShape.h"
#include "dsp/QoLinearDelayLine.h"
#include "dsp/QoSimdPhasor.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Three-voice chorus without feedback: a centre voice fed with the mono sum and a left and a
    right voice fed with their channels, each a delay swept by its own triangle LFO, the three a
    third of a cycle apart. The side voices read 23 samples earlier (left) and 37 samples later
    (right) than the centre, and each output channel is its side voice plus the centre. Its own
    square-root 3 dB mixer blends the result with the unfiltered input.

    A one-channel block is taken as the left channel of a block whose channels are equal: the
    mono sum is twice the input and the output is the left voice plus the centre.

    The owner writes the public fields and calls update() at most once per block; process() runs
    in place. */
class QoTriChorus : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numVoices = 3; // centre, left, right
    static constexpr int maxDelaySamples = 5000;
    static constexpr float swingMs = 3.5f;
    static constexpr float baseDelayMs = 6.5f;
    static constexpr int leftReadOffset = -23, rightReadOffset = 37;

    /** [message thread] */
    QoTriChorus();

    /** Sizes the delay line (three channels), the LFO and mono buffers and the mixer; low-cut
        20 Hz, high-cut 20 kHz; then update() and reset(). [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the delay line and the filters; restarts the LFO; every ramp at its target.
        [audio thread] */
    void reset() override;

    /** Moves the fields into the ramps and the mixer (wet proportion half the mix).
        [audio thread] */
    void update() noexcept;

    /** Cutoffs of the filters in front of the voices, held below Nyquist. [audio thread] */
    void setFilterCutoffs (float lowCutHz, float highCutHz) noexcept;

    float rate = 1.0f; // Hz
    float mix = 0.5f;  // 0..1; the wet proportion is half of it
    /** Amount of each voice's delay swing, in the order centre, left, right. */
    std::array<float, numVoices> voiceDepths {};

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;
    /** Fills the LFO buffer with each voice's delay time in samples. */
    void writeDelayTimes (size_t numSamples) noexcept;

    std::array<qoLfo::ShapeTable, numVoices> shapes;
    QoLinearDelayLine delay { maxDelaySamples };
    std::array<Ramp, numVoices> baseDelay, depth;
    juce::dsp::DryWetMixer<float> mixer { 0 };
    juce::AudioBuffer<float> lfo;
    QoBandLimiter band { 20.0f, 20000.0f };
    QoSimdPhasor phasor;
    std::vector<float> mono;
    double sampleRate = 44100.0;
    float samplesPerMs = 44.1f;
};
