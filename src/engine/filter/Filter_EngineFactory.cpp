/*
 * Maps a filter type number to its name and to the function that builds its engine. make() looks
 * the row up through find() and calls the row's builder, which passes on the four data models and
 * picks the display its engine posts to. A type outside the table and a row without a builder both
 * end in null, so a caller has to check the result.
 */
#include "engine/filter/Filter_EngineFactory.h"

#include "engine/filter/Filter_FormantEngine.h"
#include "engine/filter/Filter_ResonatorEngine.h"
#include "engine/filter/Filter_SvfEngine.h"

#include <array>

namespace filterenginetable
{
std::unique_ptr<Filter_EngineBase> makeSvf (const Filter_EngineDeps& d)
{
    return std::make_unique<Filter_SvfEngine> (d.filterData, d.modData, d.fxData, d.seqData, d.svfDisplay);
}

std::unique_ptr<Filter_EngineBase> makeFormant (const Filter_EngineDeps& d)
{
    return std::make_unique<Filter_FormantEngine> (d.filterData, d.modData, d.fxData, d.seqData, d.formantDisplay);
}

std::unique_ptr<Filter_EngineBase> makeResonator (const Filter_EngineDeps& d)
{
    return std::make_unique<Filter_ResonatorEngine> (d.filterData, d.modData, d.fxData, d.seqData, d.resonatorDisplay);
}

using Row = Filter_EngineFactory::Row;

// find() indexes by type, so each row must sit at the index equal to its type number: type 4 reads
// rows[4], the Formant row.
const std::array<Row, Filter_EngineFactory::numTypes> rows { {
    { 0, "SVF", makeSvf },
    { 1, "3BP", nullptr },
    { 2, "Dual", nullptr },
    { 3, "Xover", nullptr },
    { 4, "Formant", makeFormant },
    { 5, "Resonator", makeResonator },
} };
} // namespace filterenginetable

const Filter_EngineFactory::Row* Filter_EngineFactory::find (int type) noexcept
{
    return type >= 0 && type < numTypes ? &filterenginetable::rows[(size_t) type] : nullptr;
}

std::unique_ptr<Filter_EngineBase> Filter_EngineFactory::make (int type, const Filter_EngineDeps& deps)
{
    const auto* row = find (type);
    return row != nullptr && row->make != nullptr ? row->make (deps) : nullptr;
}
