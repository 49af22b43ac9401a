#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

/** The response curve that an EQ unit's engine hands to its panel. The engine publishes on the
    audio thread with a try-lock: when the panel holds the lock the new curve is skipped (the next
    recomputed one follows), so the audio thread never waits; the storage is reserved at
    construction, so publishing never allocates. */
class FxResponseCurve
{
public:
    /** The EQ engines publish 256 values per curve; longer curves are cut to this. */
    static constexpr int maxPoints = 256;

    FxResponseCurve();

    /** Copies up to maxPoints values and raises dispChanged; returns false when the panel held the
        lock and nothing was published. Never blocks or allocates. [audio thread] */
    bool publishCurve (const double* values, int numValues) noexcept;

    /** Copies the latest curve into dest and lowers dispChanged; returns whether the curve was new
        since the last take. [message thread] */
    bool takeCurve (std::vector<double>& dest);

    /** Raised by every publication, lowered by takeCurve. */
    std::atomic<bool> dispChanged { false };

protected:
    juce::SpinLock dispLock;

private:
    std::vector<double> dispCurve;
};
