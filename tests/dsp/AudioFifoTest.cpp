#include "dsp/AudioFifo.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

namespace
{
std::vector<float> counting (int n, float first)
{
    std::vector<float> v ((size_t) n);
    std::iota (v.begin(), v.end(), first);
    return v;
}

std::vector<float> read (AudioFifo& fifo, int n)
{
    std::vector<float> out ((size_t) std::max (n, 0), -1.0f);
    fifo.readMono (out.data(), n);
    return out;
}

/** Moves both positions of an empty queue on to `start`. */
void moveEmptyQueueTo (AudioFifo& fifo, int start)
{
    const auto filler = counting (start, 100.0f);
    fifo.writeMono (filler.data(), start);
    read (fifo, start);
}
} // namespace

TEST (AudioFifo, OneSlotAlwaysStaysEmpty)
{
    AudioFifo fifo (8);
    const auto samples = counting (8, 1.0f);
    EXPECT_TRUE (fifo.writeMono (samples.data(), 7));
    EXPECT_EQ (fifo.getNumReady(), 7);
    EXPECT_EQ (fifo.getFreeSpace(), 0);

    EXPECT_FALSE (fifo.writeMono (samples.data(), 1));
    EXPECT_EQ (fifo.getNumReady(), 7) << "a rejected write changes nothing";
    EXPECT_EQ (read (fifo, 7), counting (7, 1.0f));
}

TEST (AudioFifo, BlocksWrapAroundTheRingEnd)
{
    // Both positions at 6: five samples go to slots 6, 7, 0, 1 and 2.
    AudioFifo fifo (8);
    moveEmptyQueueTo (fifo, 6);
    const auto samples = counting (5, 1.0f);
    EXPECT_TRUE (fifo.writeMono (samples.data(), 5));
    EXPECT_EQ (fifo.getNumReady(), 5);
    EXPECT_EQ (fifo.getFreeSpace(), 2);
    EXPECT_EQ (read (fifo, 5), samples);
    EXPECT_EQ (fifo.getNumReady(), 0);
}

TEST (AudioFifo, ReadsAreAllOrNothing)
{
    // Read position 6, write position 2: four samples ready in slots 6, 7, 0 and 1.
    AudioFifo fifo (8);
    moveEmptyQueueTo (fifo, 6);
    const auto samples = counting (4, 10.0f);
    fifo.writeMono (samples.data(), 4);

    EXPECT_EQ (read (fifo, 5), std::vector<float> (5, -1.0f)) << "too few ready: nothing read";
    EXPECT_EQ (fifo.getNumReady(), 4);

    EXPECT_EQ (read (fifo, 4), samples);
    EXPECT_EQ (fifo.getNumReady(), 0);
    EXPECT_EQ (fifo.getFreeSpace(), 7);
}

TEST (AudioFifo, CountsBelowOneDoNothing)
{
    AudioFifo fifo (8);
    moveEmptyQueueTo (fifo, 3);
    const auto samples = counting (2, 1.0f);
    fifo.writeMono (samples.data(), 2);

    for (int n : { 0, -5 })
    {
        EXPECT_TRUE (fifo.writeMono (samples.data(), n));
        float untouched = -1.0f;
        fifo.readMono (&untouched, n);
        EXPECT_EQ (untouched, -1.0f);
        EXPECT_EQ (fifo.getNumReady(), 2);
    }
}

TEST (AudioFifo, ResizeEmptiesTheQueueAndHoldsOneBlockOfTheNewSize)
{
    AudioFifo fifo (128);
    const auto block = counting (512, 0.0f);
    fifo.writeMono (block.data(), 100);

    fifo.resize (513);
    EXPECT_EQ (fifo.getNumReady(), 0);
    EXPECT_EQ (fifo.getCapacity(), 513);

    // Without a reader the first 512-sample block fits and every later one is dropped whole.
    qotest::AllocationCounter counter;
    EXPECT_TRUE (fifo.writeMono (block.data(), 512));
    EXPECT_FALSE (fifo.writeMono (block.data(), 512));
    EXPECT_FALSE (fifo.writeMono (block.data(), 1));
    EXPECT_EQ (counter.getCount(), 0u);
    EXPECT_EQ (read (fifo, 512), block);
}

TEST (AudioFifo, ProducerAndConsumerThreadsSeeEverySampleInOrder)
{
    // The producer writes a counting sequence in blocks, dropping blocks that do not fit; the
    // consumer must see whole blocks, in order, each continuing a block that was written.
    AudioFifo fifo (257);
    std::atomic<bool> done { false };
    std::vector<int> written;

    std::thread producer ([&] {
        for (int k = 0; k < 20000; ++k)
        {
            const auto blockData = counting (64, (float) (k * 64));
            if (fifo.writeMono (blockData.data(), 64))
                written.push_back (k);
        }
        done = true;
    });

    std::vector<int> seen;
    std::vector<float> chunk (64);
    bool ordered = true;
    while (! done.load() || fifo.getNumReady() > 0)
    {
        if (fifo.getNumReady() < 64)
            continue;
        fifo.readMono (chunk.data(), 64);
        const auto k = (int) chunk[0] / 64;
        for (int i = 0; i < 64; ++i)
            ordered = ordered && chunk[(size_t) i] == (float) (k * 64 + i);
        seen.push_back (k);
    }
    producer.join();

    EXPECT_TRUE (ordered);
    EXPECT_EQ (seen, written);
}

TEST (AudioFifo, AReadOnAnotherThreadNeverMeetsAResize)
{
    // The host prepares and plays on one thread (resize, then a block) while the display reads
    // on another: every read sees one whole block of a single preparation, never a moved buffer.
    AudioFifo fifo (128);
    std::atomic<bool> done { false };

    std::thread host ([&] {
        for (int k = 0; k < 4000; ++k)
        {
            const int block = 64 + 61 * (k % 64);
            fifo.resize (block + 1);
            const std::vector<float> samples ((size_t) block, (float) block);
            fifo.writeMono (samples.data(), block);
        }
        done = true;
    });

    std::vector<float> chunk (64);
    bool whole = true;
    while (! done.load())
    {
        std::fill (chunk.begin(), chunk.end(), 0.0f);
        fifo.readMono (chunk.data(), 64);
        for (auto x : chunk)
            whole = whole && x == chunk[0];
    }
    host.join();
    EXPECT_TRUE (whole);
}
