#pragma once

#include "model/QoPublished.h"

#include <type_traits>

/** The road by which an engine hands its display to the editor, shared by every engine that
    draws something.

    The engine, on the audio thread, only posts a small snapshot of the values its display
    needs: a finished copy published lock-free, which raises the fresh flag of the hand-over.
    Everything else happens on the message thread, in this object: when the editor asks, it
    takes the newest snapshot, computes what the editor draws (a derived class says how) and
    keeps it with a ready flag that the editor lowers by taking it.

    The object belongs to the engine's owner and outlives every engine that posts to it, so an
    engine can be replaced or deleted at any time without a message-thread callback still
    looking at it, and nothing is ever started from the audio thread. */
template <typename Snapshot, typename Shown>
class QoEngineDisplay
{
public:
    static_assert (std::is_trivially_copyable_v<Snapshot>, "posting must never allocate");

    QoEngineDisplay() = default;
    virtual ~QoEngineDisplay() = default;

    /** Publishes the engine's newest display values. Never allocates or blocks. [audio thread] */
    void post (const Snapshot& snapshot) noexcept { published.write (snapshot); }

    /** Takes the newest posted snapshot, if one arrived since the last call, and computes what
        the editor draws from it; raises the ready flag when it did. Returns whether it did.
        [message thread] */
    bool refresh()
    {
        if (! published.acquire())
            return false;
        shown = compute (published.read());
        ready = true;
        return true;
    }

    /** Takes any posted snapshot (it is older than these settings), then computes what the editor
        draws from the unit's settings as the data model holds them and raises the ready flag. The
        engine calls it when those settings change, so that the display follows the controls also
        while the host runs no audio; the blocks that follow post what they make of them (with
        modulation) as before. [message thread] */
    void follow (const Snapshot& settings)
    {
        refresh();
        shown = compute (settings);
        ready = true;
    }

    /** Refreshes, then, when the ready flag is up, copies what the editor draws into `out`,
        lowers the flag and returns true. [message thread] */
    bool takeShown (Shown& out)
    {
        refresh();
        if (! ready)
            return false;
        out = shown;
        ready = false;
        return true;
    }

    /** Refreshes, then, when the ready flag is up, copies what the editor draws into the data
        model's record of the unit (its dispCoefs) and raises the record's dispChanged, where the
        unit's panel polls it. Returns whether it did. [message thread] */
    template <typename Record>
    bool handOver (Record& record)
    {
        if (! takeShown (record.dispCoefs))
            return false;
        record.dispChanged = true;
        return true;
    }

    /** What the editor draws, as last computed. [message thread] */
    const Shown& getShown() const noexcept { return shown; }

protected:
    /** What the editor draws for one snapshot. [message thread] */
    virtual Shown compute (const Snapshot& snapshot) const = 0;

private:
    QoPublished<Snapshot> published;
    Shown shown {};
    bool ready = false;
};
