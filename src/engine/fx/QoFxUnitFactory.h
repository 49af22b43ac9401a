#pragma once

#include "engine/fx/QoFxEngineBase.h"
#include "model/fx/FxRackOrder.h"

#include <array>
#include <functional>
#include <memory>
#include <type_traits>

class AudioFifo;
class FilterEngineData;

/** What a new FX unit may be built with: the data models and the processor's scope queue. */
struct QoFxUnitDeps
{
    FilterEngineData& filterData;
    FxDataHandler& fxData;
    ModDataHandler& modData;
    GateCtrlSeqData& seqData;
    AudioFifo& scopeQueue;
};

/** Builds FX units by FxId from one table, a row per unit type in FxId order; a row whose
    creator is null builds nothing (its type has no engine yet).

    A unit type registers with one row, `build<UnitClass>`: units whose constructor takes
    (FxId, const QoFxUnitDeps&) get the whole set, all others the base's
    (FxId, FxDataHandler&, ModDataHandler&, GateCtrlSeqData&).

    setCreator() replaces a row's creator in one factory object (tests use it to run the rack
    with their own units). Everything here runs on the message thread. */
class QoFxUnitFactory
{
public:
    using CreateFn = std::unique_ptr<QoFxEngineBase> (*) (FxId, const QoFxUnitDeps&);
    using Creator = std::function<std::unique_ptr<QoFxEngineBase> (FxId, const QoFxUnitDeps&)>;

    struct Row
    {
        FxId id;
        CreateFn create;
    };

    /** The rows in FxId order, 0 to 42. */
    static const std::array<Row, numFxTypes> rows;

    template <typename Unit>
    static std::unique_ptr<QoFxEngineBase> build (FxId id, const QoFxUnitDeps& deps)
    {
        if constexpr (std::is_constructible_v<Unit, FxId, const QoFxUnitDeps&>)
            return std::make_unique<Unit> (id, deps);
        else
            return std::make_unique<Unit> (id, deps.fxData, deps.modData, deps.seqData);
    }

    /** Takes every row's registered creator. [message thread] */
    QoFxUnitFactory();

    /** Replaces the creator of one unit type; ids outside 0..42 are ignored. [message thread] */
    void setCreator (FxId id, Creator creator);

    /** A new, unprepared unit of the type, or nullptr for an id outside 0..42 or a type that
        builds nothing. [message thread] */
    std::unique_ptr<QoFxEngineBase> create (FxId id, const QoFxUnitDeps& deps) const;

private:
    std::array<Creator, numFxTypes> creators;
};
