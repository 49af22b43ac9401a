/*
 * Tests a list of fixed capacity and the publisher that hands complete copies of it from a writer
 * to a reader. The writer either passes a finished list to write() or fills editSlot() and then
 * calls publish(). The reader keeps its old list until acquire() or latest() takes the newest one.
 */
#include "model/QoPublished.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using List = QoFixedList<int, 64>;

List makeList (int first, int length)
{
    List list;
    for (int i = 0; i < length; ++i)
        list.push_back (first + i);
    return list;
}
} // namespace

TEST (QoFixedList, KeepsItemsUpToCapacityAndRefusesMore)
{
    QoFixedList<int, 3> list;
    EXPECT_TRUE (list.push_back (1));
    EXPECT_TRUE (list.push_back (2));
    EXPECT_TRUE (list.push_back (3));
    // The fourth item meets a full list; the refusal must leave size and contents alone, which the
    // next two checks confirm.
    EXPECT_FALSE (list.push_back (4));
    ASSERT_EQ (list.size(), 3);
    EXPECT_EQ (list[2], 3);
    list.clear();
    EXPECT_TRUE (list.empty());
}

TEST (QoPublished, ReaderSeesOnlyFinishedCopiesInOrder)
{
    QoPublished<List> published;
    EXPECT_FALSE (published.acquire());
    EXPECT_TRUE (published.read().empty());

    published.write (makeList (10, 3));
    EXPECT_TRUE (published.read().empty()) << "nothing changes for the reader before it acquires";
    EXPECT_TRUE (published.acquire());
    EXPECT_EQ (published.read(), makeList (10, 3));
    EXPECT_FALSE (published.acquire());

    // Two publications before one acquire: the reader gets the newest.
    published.write (makeList (20, 2));
    published.write (makeList (30, 5));
    EXPECT_EQ (published.latest(), makeList (30, 5));

    // A slot the writer is still filling is invisible.
    published.editSlot() = makeList (40, 1);
    EXPECT_FALSE (published.acquire());
    published.publish();
    EXPECT_EQ (published.latest(), makeList (40, 1));
}

TEST (QoPublished, ReaderNeverAllocates)
{
    QoPublished<List> published (makeList (0, 8));
    published.write (makeList (1, 60));

    // Counting begins after both lists are built and published, so only the reader's steps and the
    // copy fall under it.
    qotest::AllocationCounter counter;
    const auto& list = published.latest();
    const List copy = list;
    EXPECT_EQ (copy.size(), 60);
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (QoPublished, ConcurrentReaderOnlyEverSeesConsistentLists)
{
    // Every published list is k, k+1, ... with length k % 50 + 1; a torn copy would break that.
    QoPublished<List> published (makeList (0, 1));
    std::atomic<bool> done { false };
    std::atomic<int> bad { 0 };

    std::thread reader ([&]
    {
        while (! done.load())
        {
            // The first list is published before the thread starts, so list[0] exists even on the
            // first pass. A first item of 120 demands a size of 120 % 50 + 1 = 21 and the items
            // 120 to 140.
            const auto& list = published.latest();
            const auto first = list[0];
            if (list.size() != first % 50 + 1)
                ++bad;
            for (int i = 1; i < list.size(); ++i)
                if (list[i] != first + i)
                    ++bad;
        }
    });

    // Lengths run from 1 to 50 (k = 49 gives 50 items, k = 50 gives one), which stays within the
    // capacity of 64.
    for (int k = 1; k < 20000; ++k)
    {
        auto& slot = published.editSlot();
        // A slot may still hold an earlier list, and push_back() would append to it.
        slot.clear();
        for (int i = 0; i < k % 50 + 1; ++i)
            slot.push_back (k + i);
        published.publish();
    }

    done = true;
    // The join comes before the count is read, so the reader can't add to it any more.
    reader.join();
    EXPECT_EQ (bad.load(), 0);
}
