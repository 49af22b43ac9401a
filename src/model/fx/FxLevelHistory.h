#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

/** The level history and gain figure that a dynamics unit's engine hands to its panel. The engine
    appends one level per block with a try-lock: when the panel holds the lock that level is
    skipped, so the audio thread never waits; the history is emptied before it would pass
    maxLevels values and its storage is reserved at construction, so appending never allocates. */
class FxLevelHistory
{
public:
    /** The most values the history can hold: it is emptied first when it holds more than 512. */
    static constexpr int maxLevels = 513;

    FxLevelHistory();

    /** Appends one level, emptying the history first when it holds more than 512 values; returns
        false when the panel held the lock and the level was skipped. Never blocks or allocates.
        [audio thread] */
    bool pushLevel (float level) noexcept;

    /** Copies the history's values into dest (replacing its content) and empties the history,
        which keeps its reserved storage. [message thread] */
    void takeLevels (std::vector<float>& dest);

    /** The gain figure for the panel's meter: written by the engine, polled by the panel. */
    std::atomic<float> dispGain { 0.0f };

protected:
    juce::SpinLock dispLock;

private:
    std::vector<float> dispLevels;
};
