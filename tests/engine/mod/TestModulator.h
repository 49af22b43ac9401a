#pragma once

#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModEngineFactory.h"

#include <array>
#include <atomic>
#include <memory>
#include <thread>

namespace modracktest
{
/** What the test modulators of one rack did, shared by all of them. */
struct EngineLog
{
    std::atomic<int> built { 0 };
    std::atomic<int> live { 0 };
    std::atomic<int> diedOnAudioThread { 0 };
    std::atomic<std::thread::id> audioThread {};

    /** ModIds in the order the engines ran in the last block (the test clears it per block). */
    std::array<int, 64> runOrder {};
    int numRun = 0;
};

/** A modulator that writes a running position into its output channels: sample i of a block is
    start + (samples written before + i) × step on the first channel and its negative on a
    second one, so a channel shows whether an engine's state continued. It takes the control-
    sequencer gate of its track at the end of each block, like a real modulator. */
class RampModulator : public QoModEngineBase
{
public:
    RampModulator (ModId id, int indexInType, ModDataHandler& mod, GateCtrlSeqData& seq, EngineLog* logToUse)
        : QoModEngineBase (id, indexInType, mod, seq), log (logToUse)
    {
        if (log != nullptr)
        {
            ++log->built;
            ++log->live;
        }
    }

    ~RampModulator() override
    {
        if (log != nullptr)
        {
            --log->live;
            if (std::this_thread::get_id() == log->audioThread.load())
                ++log->diedOnAudioThread;
        }
    }

    void prepare (const juce::dsp::ProcessSpec& newSpec) override
    {
        QoModEngineBase::prepare (newSpec);
        prepareSliders();
        preparedRate = newSpec.sampleRate;
        ++prepares;
        reset();
    }

    void reset() override
    {
        position = 0;
        resetSliders();
        ++resets;
    }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        const auto n = (int) context.getInputBlock().getNumSamples();
        const auto outputs = getOutputChannels();

        for (int ch = outputs.getStart(); ch < outputs.getEnd(); ++ch)
        {
            const auto sign = ch == outputs.getStart() ? 1.0f : -1.0f;
            auto* samples = modBlock.getChannelPointer ((size_t) ch);
            for (int i = 0; i < n; ++i)
                samples[i] = sign * (start + (float) (position + i) * step);
        }
        position += n;
        applyCtrlSeqGate (gateTrack, n);

        if (log != nullptr && log->numRun < (int) log->runOrder.size())
            log->runOrder[(size_t) log->numRun++] = modId;
    }

    void loopBackToStart() override { ++loopBacks; }
    void updateDispSig() override { ++displayUpdates; }

    using QoModEngineBase::getModAmount;
    using QoModEngineBase::getSingleModAmount;

    int outputLevelSteps() const noexcept { return countSteps (outputLevel); }
    int gateSteps() const noexcept { return countSteps (gateGain); }
    float gateGainNow() const noexcept { return gateGain.getCurrentValue(); }

    float start = 0.0f;
    float step = 1.0f / 4096.0f;
    int gateTrack = 0;
    juce::int64 position = 0;
    double preparedRate = 0.0;
    int prepares = 0, resets = 0, loopBacks = 0, displayUpdates = 0;

private:
    /** Steps a copy of a ramp takes from 0 to 1. */
    static int countSteps (Ramp ramp) noexcept
    {
        ramp.setCurrentAndTargetValue (0.0f);
        ramp.setTargetValue (1.0f);
        int steps = 0;
        while (ramp.isSmoothing())
        {
            ramp.getNextValue();
            ++steps;
        }
        return steps;
    }

    EngineLog* log;
};

/** A factory whose every modulator type builds a RampModulator. */
inline QoModEngineFactory rampFactory (EngineLog* log)
{
    QoModEngineFactory factory;
    for (int type = 0; type < QoModEngineFactory::numTypes; ++type)
        factory.setCreator ((QoModEngineFactory::Type) type,
                            [log] (ModId id, int index, ModDataHandler& modData, GateCtrlSeqData& seqData)
                            { return std::make_unique<RampModulator> (id, index, modData, seqData, log); });
    return factory;
}
} // namespace modracktest
