/*
 * Checks the two hand-overs from the audio engine to a display panel: a history of levels that is
 * appended to and taken, and a response curve where a newer one replaces the older. Both guard
 * their data with a spin lock that the engine side only tries, giving up the update when a panel
 * holds it. The panel side takes the data into its own vector, and the tests cover limits,
 * allocation, contention and the changed flag.
 */
#include "model/fx/FxLevelHistory.h"
#include "model/fx/FxResponseCurve.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace fxtest
{
// The panels' side of the lock, to hold it the way a panel does while it copies.
struct HeldLevelHistory : FxLevelHistory
{
    using FxLevelHistory::dispLock;
};

struct HeldResponseCurve : FxResponseCurve
{
    using FxResponseCurve::dispLock;
};

std::vector<float> ramp (int first, int count)
{
    std::vector<float> values ((size_t) count);
    std::iota (values.begin(), values.end(), (float) first);
    return values;
}

TEST (FxLevelHistory, KeepsAtMost513LevelsEmptyingBeforeItWouldPassThem)
{
    FxLevelHistory history;
    std::vector<float> taken;

    for (int i = 0; i < 513; ++i)
        history.pushLevel ((float) i);
    history.takeLevels (taken);
    EXPECT_EQ (taken, ramp (0, 513));

    history.takeLevels (taken);
    EXPECT_TRUE (taken.empty()) << "taking empties the history";

    // The 514th level finds 513 held and empties the history first.
    for (int i = 0; i < 514; ++i)
        history.pushLevel ((float) i);
    history.takeLevels (taken);
    EXPECT_EQ (taken, ramp (513, 1));
}

TEST (FxLevelHistory, AudioSideNeverAllocatesAndSkipsWhileThePanelHoldsTheLock)
{
    HeldLevelHistory history;
    std::vector<float> taken;
    history.pushLevel (1.0f);
    history.takeLevels (taken); // the panel's copy has taken its storage once

    {
        qotest::AllocationCounter counter;
        // Starting empty, 2000 pushes pass the limit three times (at the 514th, 1027th and
        // 1540th), so the allocation count covers emptying as well as appending.
        for (int i = 0; i < 2000; ++i)
            history.pushLevel ((float) i);
        history.dispGain = 0.5f;
        EXPECT_EQ (counter.getCount(), 0u);
    }

    history.takeLevels (taken);
    {
        // The same thread holds the lock here, and a SpinLock is not re-entrant, so a push that
        // waited would never return.
        const juce::SpinLock::ScopedLockType panelHolds (history.dispLock);
        EXPECT_FALSE (history.pushLevel (7.0f)) << "busy: the level is skipped, not waited for";
    }
    EXPECT_TRUE (history.pushLevel (8.0f));
    history.takeLevels (taken);
    EXPECT_EQ (taken, std::vector<float> { 8.0f });
}

// The engine may skip levels while the panel copies, so gaps are allowed and only a strictly
// rising order is checked. Starting from -1 lets level 0 pass, and floats hold whole numbers up to
// 200000 exactly.
TEST (FxLevelHistory, PanelTakesOnlyWholeOrderedRunsWhileTheEngineAppends)
{
    FxLevelHistory history;
    constexpr int numLevels = 200000;
    std::atomic<bool> done { false };

    std::thread engine ([&] {
        for (int i = 0; i < numLevels; ++i)
            history.pushLevel ((float) i);
        done = true;
    });

    std::vector<float> taken;
    float last = -1.0f;
    bool ordered = true, bounded = true;

    for (bool finished = false; ! finished;)
    {
        // The flag is read before the take, so the last pass is bound to start after the final
        // push and collects what was left.
        finished = done.load();
        history.takeLevels (taken);
        bounded = bounded && taken.size() <= (size_t) FxLevelHistory::maxLevels;
        for (const auto level : taken)
        {
            ordered = ordered && level > last;
            last = level;
        }
    }

    engine.join();
    EXPECT_TRUE (ordered);
    EXPECT_TRUE (bounded);
}

TEST (FxResponseCurve, PanelGetsTheLatestCurveAndItsChangedFlag)
{
    FxResponseCurve curve;
    std::vector<double> taken { 9.0 };

    EXPECT_FALSE (curve.takeCurve (taken));
    EXPECT_TRUE (taken.empty()) << "no curve before the engine's first";

    // Two curves go out with no take between them, and only the second may arrive, whole and at
    // its own length.
    const std::vector<double> first (80, 0.5), second (256, 2.0);
    ASSERT_TRUE (curve.publishCurve (first.data(), (int) first.size()));
    ASSERT_TRUE (curve.publishCurve (second.data(), (int) second.size()));
    EXPECT_TRUE (curve.dispChanged.load());
    EXPECT_TRUE (curve.takeCurve (taken));
    EXPECT_EQ (taken, second);
    EXPECT_FALSE (curve.dispChanged.load());

    EXPECT_FALSE (curve.takeCurve (taken)) << "the same curve again, not new";
    EXPECT_EQ (taken, second);

    const std::vector<double> tooLong (300, 1.0);
    curve.publishCurve (tooLong.data(), (int) tooLong.size());
    curve.takeCurve (taken);
    EXPECT_EQ (taken.size(), (size_t) FxResponseCurve::maxPoints);
}

TEST (FxResponseCurve, AudioSideNeverAllocatesAndSkipsWhileThePanelHoldsTheLock)
{
    HeldResponseCurve curve;
    const std::vector<double> values (256, 0.25);

    {
        qotest::AllocationCounter counter;
        // Lengths run 1, 3, 5 up to 1 + 99 * 2 = 199, which is the size the panel finds below.
        for (int i = 0; i < 100; ++i)
            curve.publishCurve (values.data(), 1 + i * 2);
        EXPECT_EQ (counter.getCount(), 0u);
    }

    std::vector<double> taken;
    curve.takeCurve (taken);
    {
        const juce::SpinLock::ScopedLockType panelHolds (curve.dispLock);
        EXPECT_FALSE (curve.publishCurve (values.data(), 10));
    }
    EXPECT_FALSE (curve.dispChanged.load()) << "a skipped curve raises nothing";
    EXPECT_EQ (taken.size(), 199u);
}
} // namespace fxtest
