#pragma once

#include "model/QoPublished.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/** Owns the units of a rack (FX units or modulators) and hands their chain order to the audio
    thread without locks or allocation there.

    Units are built, prepared and destroyed on the message thread: setOrder() builds the units the
    new order lacks, publishes the chain as a finished list, and retires the units it dropped. The
    audio thread takes the newest chain at the start of its next block (beginBlock) and says which
    chain it runs; a retired unit is deleted only once the audio thread runs a chain without it.
    Units that stay in the order keep their identity and state across any reorder. */
template <typename Unit, int MaxUnits>
class QoUnitRack
{
public:
    using Chain = QoFixedList<Unit*, MaxUnits>;
    using Builder = std::function<std::unique_ptr<Unit> (int id)>;

    /** ids run from 0 to numIds - 1; the builder returns a prepared unit, or null for an id
        without a unit type. */
    QoUnitRack (int numIds, Builder builderToUse)
        : builder (std::move (builderToUse)), owned ((size_t) numIds)
    {
    }

    ~QoUnitRack() = default;

    /** Makes the chain follow the order: ids outside the range, without a unit type or repeated
        are skipped. Returns true when the published chain changed. [message thread] */
    bool setOrder (const int* ids, int count)
    {
        Chain chain;
        std::vector<bool> wanted (owned.size(), false);

        for (int i = 0; i < count; ++i)
        {
            const auto id = ids[i];
            if (id < 0 || id >= (int) owned.size() || wanted[(size_t) id])
                continue;
            if (owned[(size_t) id] == nullptr)
                owned[(size_t) id] = builder (id);
            if (owned[(size_t) id] == nullptr)
                continue;
            wanted[(size_t) id] = true;
            chain.push_back (owned[(size_t) id].get());
        }

        const auto changed = chain != publishedChain || ! hasPublished;
        if (! changed)
        {
            collectGarbage();
            return false;
        }

        ++generation;
        for (size_t id = 0; id < owned.size(); ++id)
            if (owned[id] != nullptr && ! wanted[id])
                retired.push_back ({ std::move (owned[id]), generation });

        auto& slot = published.editSlot();
        slot = { chain, generation };
        published.publish();
        publishedChain = chain;
        hasPublished = true;
        collectGarbage();
        return true;
    }

    /** Deletes retired units the audio thread can no longer reach. [message thread] */
    void collectGarbage()
    {
        const auto running = generationInUse.load (std::memory_order_acquire);
        retired.erase (std::remove_if (retired.begin(), retired.end(),
                                       [running] (const Retired& r) { return r.generation <= running; }),
                       retired.end());
    }

    /** The chain as last published (what the audio thread runs from its next block on).
        [message thread] */
    const Chain& getPublishedChain() const noexcept { return publishedChain; }

    /** The unit of an id if the rack owns one. [message thread] */
    Unit* getUnit (int id) const noexcept
    {
        return id >= 0 && id < (int) owned.size() ? owned[(size_t) id].get() : nullptr;
    }

    /** Calls fn on every unit the rack owns, in id order, retired ones excluded; for preparing
        and resetting while the audio thread is not running. [message thread] */
    template <typename Fn>
    void forEachUnit (Fn&& fn)
    {
        for (auto& unit : owned)
            if (unit != nullptr)
                fn (*unit);
    }

    /** Takes the newest published chain; returns true when it changed. [audio thread] */
    bool beginBlock() noexcept
    {
        if (! published.acquire())
            return false;
        generationInUse.store (published.read().generation, std::memory_order_release);
        return true;
    }

    /** The chain the audio thread runs in this block. [audio thread] */
    const Chain& chain() const noexcept { return published.read().chain; }

    /** Number of units retired but not yet deleted. [message thread] */
    int getNumRetired() const noexcept { return (int) retired.size(); }

private:
    struct Published
    {
        Chain chain;
        std::uint32_t generation = 0;
    };

    struct Retired
    {
        std::unique_ptr<Unit> unit;
        std::uint32_t generation;
    };

    Builder builder;
    std::vector<std::unique_ptr<Unit>> owned;
    std::vector<Retired> retired;
    QoPublished<Published> published;
    Chain publishedChain;
    bool hasPublished = false;
    std::uint32_t generation = 0;
    std::atomic<std::uint32_t> generationInUse { 0 };
};
