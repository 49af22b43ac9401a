#pragma once

#include "dsp/QoHaas.h"
#include "dsp/QoOverDrive.h"

#include <juce_dsp/juce_dsp.h>

/** One band of the crossover filter type: drive, Haas delay, pan and level in that order, mixed
    with the band's own input. The engine writes the band's settings before each process(). */
class XoverBandProc : public juce::dsp::ProcessorBase
{
public:
    /** [message thread] */
    XoverBandProc();

    /** Sizes the Haas lines and the mixer and sets every ramp for the rate. Allocates.
        [message thread, before the band runs] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Runs the chain on the block in place and mixes the result with the block's input.
        [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps drive, pan and level to their targets, restarts the Haas glides from no delay and
        clears the mixer. [audio thread] */
    void reset() override;

    /** As a freshly built band: no drive, no delay, centred, 0 dB, fully wet; then reset().
        [audio thread] */
    void restart() noexcept;

    /** Drive 0..1 (ramped by the stage). [audio thread] */
    void setDrive (float drive) noexcept { chain.get<driveIndex>().setDrive (drive); }

    /** Delays of the left and right channel in samples (the Haas stage glides to them).
        [audio thread] */
    void setDelays (float left, float right) noexcept;

    /** Pan −1 (left) .. 1 (right), square-root rule, unity at the centre. [audio thread] */
    void setPan (float pan) noexcept { chain.get<panIndex>().setPan (pan); }

    /** Linear level, ramped over 0.03 s. [audio thread] */
    void setLevel (float gain) noexcept { chain.get<levelIndex>().setGainLinear (gain); }

    /** Wet share 0..1 against the band's own input (square-root rule). [audio thread] */
    void setMix (float wet) noexcept { mixer.setWetMixProportion (wet); }

private:
    void setNeutral() noexcept;

    enum
    {
        driveIndex,
        haasIndex,
        panIndex,
        levelIndex
    };

    juce::dsp::ProcessorChain<QoOverDrive, QoHaas, juce::dsp::Panner<float>, juce::dsp::Gain<float>> chain;
    juce::dsp::DryWetMixer<float> mixer;
};
