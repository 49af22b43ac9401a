/*
 * Maps a ModId to its modulator type through one table, and from that row derives the unit's
 * index, its output channels and its engine. The constructor copies the table's creators into the
 * factory object, so setCreator changes that object alone. The engine base calls outputChannelsOf
 * while it is constructed, so channel ranges and creation rest on the same rows.
 */
#include "engine/mod/QoModEngineFactory.h"

#include "engine/mod/QoGateSeqEngine.h"
#include "engine/mod/QoShaperEngine.h"
#include "engine/mod/QoStepSeqEngine.h"
#include "engine/mod/QoTwodLfoEngine.h"

namespace channels = qo::modchannels;

// Type, first ModId, units it can hold, creator. The modulator engines register here.
const std::array<QoModEngineFactory::Row, QoModEngineFactory::numTypes> QoModEngineFactory::rows {{
    { channels::lfo,     0,  8, nullptr },
    { channels::rnd,     8,  4, nullptr },
    { channels::envf,    12, 4, nullptr },
    { channels::xy,      16, 4, nullptr },
    { channels::stepSeq, 24, 4, build<QoStepSeqEngine> },
    { channels::shaper,  28, 4, build<QoShaperEngine> },
    { channels::twodLfo, 32, 4, build<QoTwodLfoEngine> },
    { channels::macro,   40, 2, nullptr },
    { channels::gateSeq, 48, 4, build<QoGateSeqEngine> },
    { channels::math,    52, 4, nullptr },
}};

const QoModEngineFactory::Row* QoModEngineFactory::findRow (ModId id) noexcept
{
    // Rows leave gaps between their units, so both ends are tested: 22 lies past the XY units
    // 16..19 and before 24, and matches none.
    for (const auto& row : rows)
        if (id >= row.firstModId && id < row.firstModId + row.numUnits)
            return &row;
    return nullptr;
}

juce::Range<int> QoModEngineFactory::outputChannelsOf (ModId id) noexcept
{
    const auto* row = findRow (id);
    if (row == nullptr)
        return {};

    // A type's channel block is shared evenly by the units it can hold.
    const auto& block = channels::table[(size_t) row->type];
    // With 8 channels for 4 units each unit gets 2, so the third unit starts 4 channels into the
    // block.
    const auto perUnit = block.channelCount / row->numUnits;
    return juce::Range<int>::withStartAndLength (block.firstChannel + (id - row->firstModId) * perUnit, perUnit);
}

QoModEngineFactory::QoModEngineFactory()
{
    for (const auto& row : rows)
        if (row.create != nullptr)
            creators[(size_t) row.type] = row.create;
}

void QoModEngineFactory::setCreator (Type type, Creator creator)
{
    // An empty creator is accepted and makes create() return nullptr for that type.
    if (type >= 0 && type < numTypes)
        creators[(size_t) type] = std::move (creator);
}

std::unique_ptr<QoModEngineBase> QoModEngineFactory::create (ModId id, ModDataHandler& modData,
                                                             GateCtrlSeqData& seqData) const
{
    const auto* row = findRow (id);
    if (row == nullptr || ! creators[(size_t) row->type])
        return nullptr;
    // The engine gets both numbers: id 33 falls in the row starting at 32, so its index is 1.
    return creators[(size_t) row->type] (id, id - row->firstModId, modData, seqData);
}
