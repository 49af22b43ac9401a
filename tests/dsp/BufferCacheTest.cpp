/*
 * Tests the shared pool of audio buffers and the ScratchBuffer loans taken from it. Constructing a
 * ScratchBuffer marks a pool item as in use and gives a cleared view of its memory; destroying it
 * frees the item for the next loan. The pool lives as long as somebody holds it, so the fixture
 * keeps one reference and insists on being the only holder at the start. Item indices are
 * meaningful throughout, because loans go to the first suitable free item.
 */
#include "dsp/BufferCache.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace buffercachetest
{
// Each test starts from a freshly built pool, held for the whole test.
class BufferCacheTest : public ::testing::Test
{
protected:
    // The pool is shared by the whole process, so a leftover holder would bring along its resized
    // or added buffers and upset the sizes and indices the tests expect. A count of 1 is the
    // fixture's own reference.
    void SetUp() override { ASSERT_EQ (pool.getReferenceCount(), 1) << "another holder keeps an older pool alive"; }

    // The index must be within the pool, since getItem returns null outside it and the result is
    // dereferenced here.
    const BufferCacheItem& item (int index) const { return *pool->getItem (index); }

    juce::SharedResourcePointer<BufferCache> pool;
};

bool refersTo (const ScratchBuffer& scratch, const BufferCacheItem& pooled)
{
    // Comparing the sample pointers as well shows that the loan works directly on the pooled
    // memory and not on a copy.
    return &scratch.getItem() == &pooled && scratch.getReadPointer (0) == pooled.buffer.getReadPointer (0);
}
} // namespace buffercachetest

using namespace buffercachetest;

TEST_F (BufferCacheTest, StartsWithTenFreeStereoSecondBuffers)
{
    ASSERT_EQ (pool->getNumItems(), 10);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FALSE (item (i).inUse);
        EXPECT_EQ (item (i).buffer.getNumChannels(), 2);
        EXPECT_EQ (item (i).buffer.getNumSamples(), 44100);
    }
    EXPECT_EQ (pool->getItem (10), nullptr);
    EXPECT_EQ (pool->getItem (-1), nullptr);
}

TEST_F (BufferCacheTest, LoansTakeTheFirstFittingFreeBufferAndComeBackCleared)
{
    {
        ScratchBuffer first (2, 512);
        ASSERT_TRUE (refersTo (first, item (0)));
        EXPECT_EQ (first.getNumChannels(), 2);
        EXPECT_EQ (first.getNumSamples(), 512);
        EXPECT_EQ (item (0).buffer.getNumSamples(), 44100) << "a fitting buffer is not resized";
        EXPECT_TRUE (item (0).inUse);

        ScratchBuffer second (2, 512);
        EXPECT_TRUE (refersTo (second, item (1)));

        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (first.getWritePointer (ch), 0.75f, 512);
    }

    EXPECT_FALSE (item (0).inUse);
    EXPECT_FALSE (item (1).inUse);

    // Smaller than the first loan on purpose: samples 0 to 299 of one channel are cleared, so
    // sample 300 still holds the 0.75 written earlier.
    ScratchBuffer again (1, 300);
    ASSERT_TRUE (refersTo (again, item (0)));
    EXPECT_EQ (again.getNumChannels(), 1);
    EXPECT_EQ (again.getNumSamples(), 300);
    EXPECT_EQ (again.getMagnitude (0, 300), 0.0f) << "a loan starts cleared";
    EXPECT_EQ (item (0).buffer.getSample (0, 300), 0.75f) << "only the loaned samples are cleared";
}

TEST_F (BufferCacheTest, AWiderLoanResizesTheFirstFreeBufferWhichKeepsItsSize)
{
    // Occupies item 0, so that the wide loan has to settle for item 1.
    ScratchBuffer held (2, 512);

    {
        ScratchBuffer wide (4, 1000);
        ASSERT_TRUE (refersTo (wide, item (1)));
        EXPECT_EQ (wide.getNumChannels(), 4);
        EXPECT_EQ (item (1).buffer.getNumChannels(), 4);
        EXPECT_EQ (item (1).buffer.getNumSamples(), 1000) << "resized to exactly the loan, larger memory not kept";
        EXPECT_EQ (wide.getMagnitude (0, 1000), 0.0f);
    }

    // Returned at its new size; a smaller loan fits it without another resize.
    EXPECT_EQ (item (1).buffer.getNumChannels(), 4);
    EXPECT_EQ (item (1).buffer.getNumSamples(), 1000);
    // Channel 3 lies outside the next, three-channel loan; its unchanged address afterwards shows
    // that the buffer was not reallocated.
    const auto* memory = item (1).buffer.getReadPointer (3);

    ScratchBuffer smaller (3, 500);
    ASSERT_TRUE (refersTo (smaller, item (1)));
    EXPECT_EQ (item (1).buffer.getNumSamples(), 1000);
    EXPECT_EQ (smaller.getReadPointer (2), item (1).buffer.getReadPointer (2));
    EXPECT_EQ (item (1).buffer.getReadPointer (3), memory);
    // The item records the size of the current loan, 3 x 500, separately from its buffer, which
    // stays at 4 x 1000.
    EXPECT_EQ (item (1).numChannels, 3);
    EXPECT_EQ (item (1).numSamples, 500);
}

TEST_F (BufferCacheTest, GrowsByOneBufferWhenEveryBufferIsLentOut)
{
    {
        // Keeps the loans alive together, so the eleventh finds the ten initial buffers taken;
        // leaving the scope returns them all.
        std::vector<std::unique_ptr<ScratchBuffer>> loans;
        for (int i = 0; i < 11; ++i)
            loans.push_back (std::make_unique<ScratchBuffer> (2, 256));

        ASSERT_EQ (pool->getNumItems(), 11);
        for (int i = 0; i < 11; ++i)
            EXPECT_TRUE (refersTo (*loans[(size_t) i], item (i))) << i;

        EXPECT_EQ (item (10).buffer.getNumChannels(), 2);
        EXPECT_EQ (item (10).buffer.getNumSamples(), 256) << "a grown buffer has exactly the loan's size";
    }

    // The added buffer stays in the pool after its loan ends.
    ASSERT_EQ (pool->getNumItems(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE (item (i).inUse) << i;
}

TEST_F (BufferCacheTest, SteadyLoansAllocateNothing)
{
    ScratchBuffer warmUp (2, 512);

    // Counting starts after the first loan, so only the repeated borrowing and returning in the
    // loop is measured.
    qotest::AllocationCounter allocations;
    for (int i = 0; i < 20; ++i)
    {
        ScratchBuffer scratch (2, 512);
        scratch.setSample (1, 511, 1.0f);
    }
    EXPECT_EQ (allocations.getCount(), 0u);
}

TEST_F (BufferCacheTest, NegativeSizesBorrowAnEmptyView)
{
    // Negative sizes count as zero, and the pooled buffer behind the view keeps its length.
    ScratchBuffer scratch (-2, -5);
    EXPECT_EQ (scratch.getNumChannels(), 0);
    EXPECT_EQ (scratch.getNumSamples(), 0);
    EXPECT_EQ (item (0).buffer.getNumSamples(), 44100);
}

TEST_F (BufferCacheTest, ConcurrentBorrowersNeverShareABuffer)
{
    // Six threads with one loan each stay below the ten initial buffers, so this exercises the
    // choice of a free item rather than the growth of the pool.
    constexpr int numThreads = 6, rounds = 300, samples = 64;
    std::atomic<int> clashes { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back ([t, &clashes]
        {
            // Differs per thread and is never 0, so both another thread's fill and the clearing at
            // the start of another loan would show up as a clash.
            const auto mark = (float) (t + 1);
            for (int r = 0; r < rounds; ++r)
            {
                ScratchBuffer scratch (2, samples);
                juce::FloatVectorOperations::fill (scratch.getWritePointer (0), mark, samples);
                // Gives other threads a chance to borrow between the write and the check, which
                // makes a shared buffer more likely to be noticed.
                std::this_thread::yield();
                for (int i = 0; i < samples; ++i)
                    if (scratch.getSample (0, i) != mark)
                        ++clashes;
            }
        });
    }

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (clashes.load(), 0);
    for (int i = 0; i < pool->getNumItems(); ++i)
        EXPECT_FALSE (item (i).inUse) << i;
}

// Uses no fixture, because the fixture's own reference would keep the pool alive between the two
// halves.
TEST (BufferCacheLifetime, ALoanKeepsThePoolAliveAndTheLastHolderFreesIt)
{
    {
        ScratchBuffer scratch (2, 128);
        juce::SharedResourcePointer<BufferCache> pool;
        // One reference belongs to the loan and one to the local pointer.
        ASSERT_EQ (pool.getReferenceCount(), 2) << "another holder keeps the pool alive";
        EXPECT_TRUE (scratch.getItem().inUse);
    }

    // The pool went with its last holder: the next one starts from ten free buffers again.
    juce::SharedResourcePointer<BufferCache> pool;
    EXPECT_EQ (pool.getReferenceCount(), 1);
    EXPECT_EQ (pool->getNumItems(), 10);
}
