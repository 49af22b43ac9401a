#pragma once

#include "dsp/QoDelayTimeGlide.h"
#include "dsp/QoLfoDelayBase.h"
#include "dsp/QoSizedDelayLine.h"

/** The modulated delay's whole signal path: a stereo feedback delay whose times wobble under
    the LFO, around t + 6.5 ms by up to ±3.25 · depth ms (never below 1 ms), with the shared
    surroundings of QoLfoDelayBase and an optional ping-pong routing (input into the left line,
    the echo crossing to the right and back).

    The delay times glide through a 0.18 Hz low-pass; the first block after a reset plays at
    the raw times. The owner sizes the line from the tempo: at once while preparing
    (setMaximumDelay), and later only by asking (requestMaximumDelay) for a line that the
    message thread builds (buildRequestedDelay) and process() takes at the start of a block;
    delays are held within the line that runs. */
class QoModDelay : public QoLfoDelayBase
{
public:
    float depth = 0.25f;   ///< LFO depth 0..1
    bool pingPong = false; ///< needs two channels; a one-channel block echoes plainly

    /** Sizes the shared stages, the glide and the time buffer; update() and reset(). Allocates.
        [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Silences the line and the loop, returns the ramps to rest and arms the first block.
        [audio thread] */
    void reset() override;

    /** Moves the written fields into the running stages: the shared targets and the depth.
        Each call steps the stereo-offset smoother once. [audio thread] */
    void update() noexcept override;

    /** One block in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Runs a silent line for delays of up to n samples now. Allocates. [message thread] */
    void setMaximumDelay (int n);

    /** Asks for a line for delays of up to n samples, unless the running one has that size.
        [audio thread] */
    void requestMaximumDelay (int n) noexcept { delayLine.requestSize (n + 1); }

    /** Builds the line asked for; returns whether it handed one over. [message thread] */
    bool buildRequestedDelay() { return delayLine.buildRequested(); }

    /** Upper clamp of the delay in samples: the running line's longest delay. */
    float getMaxDelaySamples() const noexcept { return maxDelaySamples; }

private:
    void normalLoops (juce::dsp::AudioBlock<float> block, int channels, int n) noexcept;
    void pingPongLoop (juce::dsp::AudioBlock<float> block, int n) noexcept;

    static constexpr float pingPongInputGain = 0.707f;

    float maxDelaySamples = 44100.0f;
    QoSizedDelayLine delayLine;
    Ramp depthSmoother;
    QoDelayTimeGlide timeSmoother;
    juce::AudioBuffer<float> timeBuffer;
    bool firstBlock = true;
};
