#pragma once

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "support/SvfEngineFigures.h"

/** Data models and figures the filter-section tests share. */
namespace filtersectiontest
{
/** The four data models an engine reads, at their initial values. */
struct Models
{
    FilterEngineData filter;
    ModDataHandler mod;
    FxDataHandler fx;
    GateCtrlSeqData seq;
};
} // namespace filtersectiontest
