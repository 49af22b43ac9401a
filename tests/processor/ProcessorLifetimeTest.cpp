// The processor built and torn down on a thread that is not the message thread, as LV2 hosts
// do: it holds the message thread's lock meanwhile, so that no callback of the message thread
// (its timers, JUCE's parameter state, an open editor's) overlaps its construction or its
// tear-down; and a message thread that does not answer never hangs it.
#include "processor/PluginProcessor.h"
#include "processor/QoMessageThreadLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace lifetimetest
{
using Processor = QOVorbel4AudioProcessor;

/** Turns the message loop until done says so. */
void pumpUntil (const std::function<bool()>& done)
{
    while (! done())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/** Runs work on a new thread while the message loop keeps turning; returns once it has ended. */
void runOffTheMessageThread (const std::function<void()>& work)
{
    std::atomic<bool> finished { false };
    std::thread worker ([&]
    {
        work();
        finished = true;
    });
    pumpUntil ([&] { return finished.load(); });
    worker.join();
}

/** A processor run as a host runs one: prepared at a rate, a few blocks of a sine. */
void prepareAndProcess (Processor& processor, double rate)
{
    constexpr int blockSize = 256;
    processor.prepareToPlay (rate, blockSize);
    juce::AudioBuffer<float> buffer (3, blockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < 8; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, 0.25f * std::sin (0.03f * (float) (block * blockSize + i)));
        buffer.clear (2, 0, blockSize);
        processor.processBlock (buffer, midi);
    }
}
} // namespace lifetimetest

using namespace lifetimetest;

TEST (ProcessorLifetime, NoMessageIsDeliveredWhileTheLockIsHeldOffTheMessageThread)
{
    std::atomic<bool> delivered { false }, deliveredWhileHeld { true }, held { false };
    runOffTheMessageThread ([&]
    {
        QoMessageThreadLock lock;
        held = lock.holdsMessageThreadLock();
        juce::MessageManager::callAsync ([&] { delivered = true; });
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        deliveredWhileHeld = delivered.load();
    });
    EXPECT_TRUE (held.load());
    EXPECT_FALSE (deliveredWhileHeld.load());

    pumpUntil ([&] { return delivered.load(); });
}

TEST (ProcessorLifetime, OnTheMessageThreadTheLockHoldsNothing)
{
    QoMessageThreadLock lock;
    EXPECT_FALSE (lock.holdsMessageThreadLock());
}

TEST (ProcessorLifetime, AMessageThreadThatDoesNotAnswerIsWaitedForOnlyUpToTheLimit)
{
    // The message loop does not turn while the worker asks for the lock: the worker goes on
    // without it once the limit has passed, rather than hang.
    const auto started = std::chrono::steady_clock::now();
    auto held = true;
    std::thread worker ([&]
    {
        QoMessageThreadLock lock;
        held = lock.holdsMessageThreadLock();
    });
    worker.join();
    const auto waited = std::chrono::steady_clock::now() - started;

    EXPECT_FALSE (held);
    EXPECT_GE (waited, std::chrono::milliseconds (QoMessageThreadLock::waitLimitMs));
    EXPECT_LT (waited, std::chrono::milliseconds (QoMessageThreadLock::waitLimitMs + 1000));

    // The abandoned request is a message the loop now lets pass.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

TEST (ProcessorLifetime, BuildingAndDeletingOffTheMessageThreadWaitForACallbackInProgress)
{
    // A callback of the message thread that is running when a host thread starts to build or
    // delete the processor (one of its timers, JUCE's parameter state's) ends before the
    // building or the deleting does.
    struct Row
    {
        const char* what;
        std::function<void (std::unique_ptr<Processor>&)> act;
    };
    const Row rows[] {
        { "building", [] (std::unique_ptr<Processor>& p) { p = std::make_unique<Processor>(); } },
        { "deleting", [] (std::unique_ptr<Processor>& p) { p.reset(); } },
    };

    auto processor = std::make_unique<Processor>();
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        std::atomic<bool> callbackRunning { false }, callbackEnded { false }, endedFirst { false };
        juce::MessageManager::callAsync ([&]
        {
            callbackRunning = true;
            std::this_thread::sleep_for (std::chrono::milliseconds (150));
            callbackEnded = true;
        });
        runOffTheMessageThread ([&]
        {
            while (! callbackRunning.load())
                std::this_thread::yield();
            row.act (processor);
            endedFirst = callbackEnded.load();
        });
        EXPECT_TRUE (endedFirst.load());
    }
}

TEST (ProcessorLifetime, BuiltPreparedRunAndDeletedOnAHostThreadWhileTheMessageThreadRuns)
{
    // The life an LV2 host gives an instance on a sample-rate change, over and over, while an
    // older instance's editor is open and every timer of the message thread keeps firing. Under
    // AddressSanitizer a callback that overlaps a tear-down is a use after free.
    Processor previous;
    std::unique_ptr<juce::AudioProcessorEditor> editor (previous.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    runOffTheMessageThread ([]
    {
        for (int iteration = 0; iteration < 300; ++iteration)
        {
            auto processor = std::make_unique<Processor>();
            prepareAndProcess (*processor, 44100.0);
            prepareAndProcess (*processor, 48000.0);
        }
    });
}
