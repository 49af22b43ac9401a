#pragma once

#include "dsp/QoDucker_Engine.h"
#include "dsp/QoLfoShape.h"
#include "dsp/QoReverse.h"
#include "dsp/QoSizedDelayLine.h"
#include "dsp/QoStereoPhasor.h"
#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** What the modulated and multi-tap delay cores share around their delay lines: an LFO that
    wobbles the delay times (a sine or an inverted rectified sine, the right channel ahead by a
    stereo offset), input gain, a high-pass and a low-pass in the loop, signed feedback gains,
    a reversed input, ducking by the owner-fed ducker and a dry/wet mixer (square-root 3 dB).

    The owner writes the public fields and the targets once per block, calls update() after
    each group of fields, then process(). A derived core runs beginBlock() (dry, reverse, LFO
    shapes into lfoBuffer), its own lines, and endBlock() (ducking, mix). One or two channels;
    everything but prepare runs on the audio thread and never allocates. */
class QoLfoDelayBase : public juce::dsp::ProcessorBase
{
public:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    QoLfoDelayBase();

    float rateHz = 1.0f;        ///< LFO rate in Hz
    float feedback = 0.0f;      ///< feedback amount, 0..1.2
    float mix = 0.5f;           ///< wet proportion; values outside 0..1 are held to it
    float modAmountMs = 6.5f;   ///< modulation span in ms
    int shapeIndex = 0;         ///< LFO table 0 (sine) or 1 (inverted rectified sine)
    bool invertFeedback = false;
    bool duckingOn = false;
    bool reverseOn = false;
    float timeMsL = 320.0f, timeMsR = 320.0f;

    Ramp stereoOffsetSmoother;  ///< the owner writes its target: right LFO phase offset in cycles
    juce::dsp::Gain<float> inputGain;
    QoTptOnePole<float> highPass, lowPass;
    QoDucker_Engine ducker;     ///< the owner feeds it (amount, release, source)

    /** Moves the written fields into the running stages. Each call steps the stereo-offset
        smoother once. [audio thread] */
    virtual void update() noexcept = 0;

    double getSampleRate() const noexcept { return sampleRate; }

protected:
    static constexpr int maxChannels = 2;

    /** Sizes and prepares what the cores share. Allocates. [message thread] */
    void prepareShared (const juce::dsp::ProcessSpec& spec);

    /** Returns what the cores share to silence and their ramps to rest. [audio thread] */
    void resetShared() noexcept;

    /** LFO rate, stereo offset (one step of its smoother), mix and feedback targets.
        [audio thread] */
    void updateShared() noexcept;

    /** Steps 1 to 5 of a block: the dry signal to the mixer, the reverse stage, and the LFO's
        shape values into lfoBuffer for the block's channels. Returns the number of channels to
        process (0 for a bypassed context). [audio thread] */
    int beginBlock (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** Ducking and the dry/wet mix of the block. [audio thread] */
    void endBlock (juce::dsp::AudioBlock<float> block) noexcept;

    float loopFilters (float x, int channel) noexcept
    {
        return lowPass.processSample (channel, highPass.processSample (channel, x));
    }

    /** The longest stretch a core's feedback loop reads before it pushes: a stretch whose
        delays all reach past its own pushes is read first, then filtered and saturated in runs
        and pushed in one run, with the results of the sample by sample loop. */
    static constexpr int maxStretch = 64;

    /** The rest of a stretch once its reads are in wet: the loop filters on wet, the feedback
        ramp's steps, the saturated feedback, the pushes of samples[k] less the feedback before
        sample k into `line`, and wet into samples (in place of the input). [audio thread] */
    void runLoopStretch (int channel, float* wet, float* samples, QoSizedDelayLine& line, int length) noexcept;

    double sampleRate = 44100.0;
    float samplesPerMs = 44.1f;
    juce::AudioBuffer<float> lfoBuffer;
    std::vector<Ramp> feedbackSmoothers;
    std::vector<float> feedbackState;

private:
    std::array<qoLfo::ShapeTable, 2> lfoShapes;
    QoStereoPhasor lfo;
    juce::dsp::DryWetMixer<float> dryWetMixer { 0 };
    QoReverse reverse;
    bool reverseActive = false;
};
