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

    /** Prepares the plug-in and lets its message-thread start-up (timers) run for settleMs. */
    void prepare (int settleMs);

    /** Processes input (main bus channels) and returns the main output. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, MessageLoop loop = MessageLoop::pumped);

    /** Longest time one processBlock call took during the last render, in seconds. */
    double getWorstBlockSeconds() const noexcept { return worstBlockSeconds; }

    /** Time all processBlock calls of the last render took together, in seconds. */
    double getTotalBlockSeconds() const noexcept { return totalBlockSeconds; }

private:
    juce::AudioPluginInstance& plugin;
    double rate;
    int block;
    double worstBlockSeconds = 0.0;
    double totalBlockSeconds = 0.0;
};
