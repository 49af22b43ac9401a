#pragma once

#include "gui/mod/Mod_UnitPanelBase.h"

#include <memory>

/** The one table that turns a ModId into its unit panel. */
namespace ModUnitFactory
{
/** The panel of modId's type, constructed with its frame but not yet bound to the
    modulation tree; nullptr for a ModId without a unit (20-23, 36-39, 42-47, outside 0-55). */
std::unique_ptr<Mod_UnitPanelBase> makePanel (int modId, ModDataHandler&);
} // namespace ModUnitFactory
