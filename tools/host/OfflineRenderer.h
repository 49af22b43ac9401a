#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Runs a hosted plug-in over a buffer block by block, as a host's audio callback would, while
    pumping the message loop so that the plug-in's timers fire, or, as a host exporting offline
    may, without letting the message loop turn at all. [message thread] */
class OfflineRenderer
{
public:
    enum class MessageLoop
    {
        pumped,   ///< turned every 32 blocks, as in a real-time host
        untouched ///< never turned, as in an offline export as fast as possible
    };

    OfflineRenderer (juce::AudioPluginInstance& pluginToRun, double sampleRate, int blockSize);
    ~OfflineRenderer();

    /** From now on the plug-in sees a host transport playing in 4/4 at bpm, each render's first
        sample on beat 1 of bar 1; without this call it sees no play head at all. */
    void playTransport (double bpm);

    /** Prepares the plug-in and lets its message-thread start-up (timers) run for settleMs. */
    void prepare (int settleMs);

    /** Processes input (main bus channels) and returns the main output. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, MessageLoop loop = MessageLoop::pumped);

    /** Longest time one processBlock call took during the last render, in seconds. */
    double getWorstBlockSeconds() const noexcept { return worstBlockSeconds; }

    /** Most CPU time the calling thread spent in one processBlock call during the last render,
        in seconds: the plug-in's own work, without the time the thread waited for a core. */
    double getWorstBlockCpuSeconds() const noexcept { return worstBlockCpuSeconds; }

    /** Time all processBlock calls of the last render took together, in seconds. */
    double getTotalBlockSeconds() const noexcept { return totalBlockSeconds; }

private:
    /** A transport that is always playing; render() moves it on block by block. */
    struct Transport : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override;

        double bpm = 120.0;
        double rate = 48000.0;
        juce::int64 sample = 0;
    };

    juce::AudioPluginInstance& plugin;
    std::unique_ptr<Transport> transport;
    double rate;
    int block;
    double worstBlockSeconds = 0.0;
    double worstBlockCpuSeconds = 0.0;
    double totalBlockSeconds = 0.0;
};
