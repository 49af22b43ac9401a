#pragma once

#include "dsp/QoLfoDelayBase.h"
#include "dsp/QoSizedDelayLine.h"

#include <array>
#include <vector>

/** The multi-tap delay's whole signal path: four taps per channel at D, (1 + s)·D, (1 + 2s)·D
    and (1 + 3s)·D for a base delay D (the base time plus 6.5 ms, wobbled by ±0.65 ms by the
    LFO) and a spread s, summed and filtered; the saturated feedback recirculates through the
    longest tap only, so taps 1 to 3 echo each pass once. No ping-pong. The base times glide
    linearly over 0.9 s to a new value, the spread over 0.2 s. The three shorter taps read one
    line that holds the input, the longest a line that holds the input less the feedback; each
    holds 5.6 s. */
class QoMTapDelay : public QoLfoDelayBase
{
public:
    static constexpr int numTaps = 4;

    /** Sizes the two tap lines (5.6 s each) and the shared stages; update() and reset().
        Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Silences the lines and the loop, snaps the glides and returns the ramps to rest.
        [audio thread] */
    void reset() override;

    /** Moves the written fields into the running stages: the shared targets and the base
        times' glides. Each call steps the stereo-offset smoother once. [audio thread] */
    void update() noexcept override;

    /** One block in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Spread of the taps per channel, 0.01..1; the owner writes both targets. */
    std::array<Ramp, maxChannels> spreadSmoothers;

private:
    static constexpr float lfoAmplitude = 0.1f;

    QoSizedDelayLine inputLine, feedbackLine;
    std::array<Ramp, maxChannels> timeSmoothers;
    /** A channel's spreads for the block, one step of its ramp per sample; sized by prepare. */
    std::vector<float> spreads;
};
