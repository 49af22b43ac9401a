#pragma once

#include "engine/filter/Filter_EngineBase.h"

#include <memory>

class Filter_FormantDisplay;
class Filter_ResonatorDisplay;
class Filter_SvfDisplay;

/** What a filter engine is built from: the four data models and the displays its owner keeps. */
struct Filter_EngineDeps
{
    FilterEngineData& filterData;
    ModDataHandler& modData;
    FxDataHandler& fxData;
    GateCtrlSeqData& seqData;
    Filter_SvfDisplay& svfDisplay;
    Filter_FormantDisplay& formantDisplay;
    Filter_ResonatorDisplay& resonatorDisplay;
};

/** The filter types of the section's type parameter, one row each: type number, the type's
    name and how to build its engine (none for a type whose engine does not exist yet). */
namespace Filter_EngineFactory
{
using Make = std::unique_ptr<Filter_EngineBase> (*) (const Filter_EngineDeps&);

struct Row
{
    int type;
    const char* name;
    Make make;
};

inline constexpr int numTypes = 6;

/** The row of a type 0..5; null outside. [any thread] */
const Row* find (int type) noexcept;

/** A new, unprepared engine of the type; null for a type outside 0..5 or without an engine.
    [message thread] */
std::unique_ptr<Filter_EngineBase> make (int type, const Filter_EngineDeps& deps);
} // namespace Filter_EngineFactory
