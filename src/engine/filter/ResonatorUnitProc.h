#pragma once

#include "dsp/QoPluckResonator2.h"

#include <juce_dsp/juce_dsp.h>

/** One voice of the resonator filter: a tuned pluck resonator, then a panner (square-root
    3 dB rule, 0.05 s ramps), then a gain (0.05 s ramp), in place on a stereo pair.

    The owning engine tunes the resonator and sets pan and gain between blocks. prepare
    allocates [message thread]; every other operation is [audio thread]. */
class ResonatorUnitProc : public juce::dsp::ProcessorBase
{
public:
    ResonatorUnitProc();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    QoPluckResonator2& resonator() noexcept { return chain.get<0>(); }
    const QoPluckResonator2& resonator() const noexcept { return chain.get<0>(); }

    /** Pan −1 (left) .. 1 (right). */
    void setPan (float pan) noexcept { chain.get<1>().setPan (pan); }

    /** Linear gain, ramped. */
    void setGainLinear (float gain) noexcept { chain.get<2>().setGainLinear (gain); }

private:
    juce::dsp::ProcessorChain<QoPluckResonator2, juce::dsp::Panner<float>, juce::dsp::Gain<float>> chain;
};
