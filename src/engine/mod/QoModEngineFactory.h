#pragma once

#include "engine/mod/QoModEngineBase.h"
#include "model/mod/ModChannelTable.h"

#include <array>
#include <functional>
#include <memory>

/** Builds modulator engines by ModId from one table: a row per modulator type with the first
    ModId of its block and the number of units it can hold. A unit's index within its type is
    its ModId minus the first ModId of the row; the slots after the last unit of a row (XY 20..23,
    2D LFO 36..39, macro 42..47) hold no unit.

    The engine types are registered in the table's `create` column; a row without one builds
    nothing. setCreator() replaces a row's creator in one factory object (tests use it to run a
    rack with their own modulators). Everything here runs on the message thread. */
class QoModEngineFactory
{
public:
    using Type = qo::modchannels::ModType;
    using CreateFn = std::unique_ptr<QoModEngineBase> (*) (ModId, int, ModDataHandler&, GateCtrlSeqData&);
    using Creator = std::function<std::unique_ptr<QoModEngineBase> (ModId, int, ModDataHandler&, GateCtrlSeqData&)>;

    struct Row
    {
        Type type;
        ModId firstModId;
        int numUnits;
        CreateFn create;
    };

    static constexpr int numTypes = qo::modchannels::numModTypes;

    /** The creator of a row: an engine type registers with `build<EngineClass>`. */
    template <typename Engine>
    static std::unique_ptr<QoModEngineBase> build (ModId id, int index, ModDataHandler& modData, GateCtrlSeqData& seqData)
    {
        return std::make_unique<Engine> (id, index, modData, seqData);
    }

    /** The rows in ModId order. */
    static const std::array<Row, numTypes> rows;

    /** The row whose units include id, or nullptr for a slot that holds no unit. */
    static const Row* findRow (ModId id) noexcept;

    /** The channels of the modulation block the unit of id writes: its own ModId for most types,
        two channels for an XY pad or a 2D LFO, four for a macro unit; empty for a slot that holds
        no unit. */
    static juce::Range<int> outputChannelsOf (ModId id) noexcept;

    /** Takes every row's registered creator. [message thread] */
    QoModEngineFactory();

    /** Replaces the creator of one modulator type. [message thread] */
    void setCreator (Type type, Creator creator);

    /** A new engine for the slot, or nullptr when the slot holds no unit or its type builds
        nothing. [message thread] */
    std::unique_ptr<QoModEngineBase> create (ModId id, ModDataHandler& modData, GateCtrlSeqData& seqData) const;

private:
    std::array<Creator, numTypes> creators;
};
