/*
 * Hands the newest curve from the engine to the panel, overwriting one not yet taken.
 */
#include "model/fx/FxResponseCurve.h"

#include <algorithm>

FxResponseCurve::FxResponseCurve()
{
    dispCurve.reserve ((size_t) maxPoints);
}

bool FxResponseCurve::publishCurve (const double* values, int numValues) noexcept
{
    const juce::SpinLock::ScopedTryLockType lock (dispLock);

    if (! lock.isLocked())
        return false;

    // A negative count becomes 0 and publishes an empty curve.
    const auto n = (size_t) juce::jlimit (0, maxPoints, numValues);
    dispCurve.resize (n); // within the reserved capacity
    std::copy (values, values + n, dispCurve.begin());
    // Raised while the lock is held, so takeCurve cannot lower the flag for a curve it has not
    // copied.
    dispChanged.store (true);
    return true;
}

bool FxResponseCurve::takeCurve (std::vector<double>& dest)
{
    const juce::SpinLock::ScopedLockType lock (dispLock);
    dest.assign (dispCurve.begin(), dispCurve.end());
    return dispChanged.exchange (false);
}
