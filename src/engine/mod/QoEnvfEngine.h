#pragma once

#include "dsp/EnvFollower.h"
#include "dsp/QoLinearDelayLine.h"
#include "engine/mod/QoModEngineBase.h"

struct EnvfData;

/** The envelope follower (ModId 12..15): the loudness of the plug-in's input (after the input
    gain; a stereo pair summed at −3 dB) or of the side-chain ("Ext"), optionally delayed by up
    to a second, averaged in power over 1000 samples, scaled by −24..+24 dB and followed with
    separate rise and fall times. Its output in channel ModId is not clipped and has no level. */
class QoEnvfEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoEnvfEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Sizes the detector block and a delay line of one second plus two samples. Allocates.
        [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Reads the audio of the context (or the side-chain) without changing it. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the detector, its delay line, the power average and the envelope. [audio thread] */
    void reset() override;

    /** The envelope, limited to 0..1, for the panel. [audio thread] */
    void updateDispSig() override;

private:
    const EnvfData& record() const noexcept;
    void readDetectorInput (const juce::dsp::AudioBlock<const float>& input, bool external, int n) noexcept;
    void updateControls (const EnvfData& settings, int blockLength) noexcept;
    void followAveragePower (const float* samples, float* out, int n) noexcept;

    QoLinearDelayLine detectorDelay;
    float delayLength = 0.0f;
    int maxDelay = 2;
    float powerCoef = 0.0f;
    float powerState = 0.0f;
    EnvFollower follower;
    float rate = 8000.0f;
    juce::HeapBlock<char> workMemory;
    juce::dsp::AudioBlock<float> workBlock;
};
