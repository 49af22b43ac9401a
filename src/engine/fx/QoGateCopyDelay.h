#pragma once

#include <juce_dsp/juce_dsp.h>

/** The gate copy of an FX unit that delays its signal by a latency. While the gating road runs,
    the copy is delayed by the same number of samples, so the gate crossfade and the power
    switch line up with what the unit puts out. Once the road stops, the samples of the copy
    still in the line come out over the next blocks (followed by silence): the unit's own delay
    held back silence while its input was faded out, and the copy fills that gap. */
class QoGateCopyDelay
{
public:
    /** [message thread] */
    explicit QoGateCopyDelay (int maximumDelayInSamples);

    /** Sizes the line for the spec's channels and clears it. Allocates.
        [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Empties the line. [audio thread] */
    void reset() noexcept;

    /** Delay in whole samples, kept within 0..maximum. [audio thread] */
    void setDelay (int samples) noexcept;

    /** Runs one block's gate copy (the unit's view of it) through the line, in place. While the
        road runs (`gated`) the copy is delayed; once it has stopped, the copy's content is
        replaced by what the line still holds, until that is out. Returns whether the copy now
        carries something the unit must add to its output (QoFxEngineBase::endGate). Channels
        beyond those prepared for pass undelayed.
        [audio thread] */
    bool process (juce::dsp::AudioBlock<float> copy, bool gated) noexcept;

private:
    const int maximumDelay;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> line;
    size_t channels = 0; // channels the line was prepared for
    int delay = 0;
    int samplesOwed = 0; // copy samples still in the line after the road stopped
};
