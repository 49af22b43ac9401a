/*
 * Plays the input through the plug-in on a thread of its own at real-time pace while the calling
 * thread makes the changes and turns the message loop after each. Atomics tell the audio thread
 * which step is current, whether to record and when to stop; the list of blocks is written by that
 * thread alone and read after the join. The caller must be on the message thread, with the plug-in
 * already prepared for this rate and block size.
 */
#include "WhileAudioRuns.h"

#include "ThreadCpuClock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace whileaudioruns
{
std::vector<stepblocks::Block> run (juce::AudioPluginInstance& plugin, int steps, const std::function<void (int)>& change,
                                    int settleMs, double sampleRate, int block, const juce::AudioBuffer<float>& input)
{
    using Clock = std::chrono::steady_clock;
    const auto blockDuration = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (block / sampleRate));
    // The two extra waits are the unrecorded warm-up and the recorded lead-in tagged -1.
    const auto totalMs = (steps + 2) * settleMs;

    // Room for every block at real-time pace, and then some; the audio thread never grows it.
    std::vector<stepblocks::Block> blocks;
    // Ten steps of 100 ms make 1200 ms, or 225 blocks of 256 samples at 48 kHz; twice that plus 64
    // gives room for 514.
    blocks.reserve ((size_t) (2.0 * totalMs * 0.001 * sampleRate / block) + 64);
    std::atomic<int> step { -1 };
    std::atomic<bool> running { true }, recording { false };

    std::thread audio ([&]
    {
        juce::ScopedNoDenormals noDenormals;
        const auto numIn = plugin.getTotalNumInputChannels();
        // Only the main bus gets the input; further input channels, such as a side chain, stay
        // silent from the clear().
        const auto mainIn = juce::jmin (plugin.getMainBusNumInputChannels(), input.getNumChannels());
        juce::AudioBuffer<float> work (juce::jmax (numIn, plugin.getTotalNumOutputChannels()), block);
        juce::MidiBuffer midi;
        // Only whole blocks are looped: 1000 samples in blocks of 256 give three, and the last 232
        // are not played.
        const auto numInputBlocks = juce::jmax (1, input.getNumSamples() / block);
        auto deadline = Clock::now();
        for (int b = 0; running.load(); ++b)
        {
            work.clear();
            for (int ch = 0; ch < mainIn; ++ch)
                work.copyFrom (ch, 0, input, ch, (b % numInputBlocks) * block, block);
            // Read before processing, so a block already under way when a change begins still
            // belongs to the step before.
            const auto followed = step.load();
            const auto cpu0 = threadCpuSeconds();
            const auto t0 = Clock::now();
            plugin.processBlock (work, midi);
            const auto wall = std::chrono::duration<double> (Clock::now() - t0).count();
            const auto cpu = threadCpuSeconds() - cpu0;
            // Once the reserved room is used up, blocks still run but are not recorded, since
            // growing the list would allocate on the audio thread.
            if (recording.load() && blocks.size() < blocks.capacity())
                blocks.push_back ({ followed, wall, cpu });

            // After a late block the pace goes on from now; later blocks do not catch up.
            deadline = std::max (deadline + blockDuration, Clock::now());
            std::this_thread::sleep_until (deadline);
        }
    });

    // The new thread's first blocks (its own first touches of memory) are not the plug-in's.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMs);
    recording.store (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMs);
    for (int s = 0; s < steps; ++s)
    {
        // Set before the change is made, so blocks that start while change(s) is still working are
        // counted to it.
        step.store (s);
        change (s);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMs);
    }
    running.store (false);
    // The join must come before the return, as the thread works on this function's locals by
    // reference and may still be adding a block.
    audio.join();
    return blocks;
}
} // namespace whileaudioruns
