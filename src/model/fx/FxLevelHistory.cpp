/*
 * Carries levels from the audio thread to the panel through one spin-locked vector.
 */
#include "model/fx/FxLevelHistory.h"

FxLevelHistory::FxLevelHistory()
{
    dispLevels.reserve ((size_t) maxLevels);
}

bool FxLevelHistory::pushLevel (float level) noexcept
{
    const juce::SpinLock::ScopedTryLockType lock (dispLock);

    if (! lock.isLocked())
        return false;

    if (dispLevels.size() > (size_t) maxLevels - 1)
        dispLevels.clear();

    dispLevels.push_back (level); // within the reserved capacity
    return true;
}

void FxLevelHistory::takeLevels (std::vector<float>& dest)
{
    const juce::SpinLock::ScopedLockType lock (dispLock);
    // Copied, not swapped: a swap would give the reserved buffer to dest, and later pushes on the
    // audio thread could allocate.
    dest.assign (dispLevels.begin(), dispLevels.end());
    dispLevels.clear();
}
