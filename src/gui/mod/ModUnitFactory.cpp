/*
 * Maps a ModId to a newly built panel by searching a table of id ranges, each paired with a
 * function that constructs one panel class.
 */
#include "gui/mod/ModUnitFactory.h"

#include "gui/mod/Mod_EnvfPanel.h"
#include "gui/mod/Mod_GateSeqPanel.h"
#include "gui/mod/Mod_LfoPanel.h"
#include "gui/mod/Mod_MacroPanel.h"
#include "gui/mod/Mod_MathPanel.h"
#include "gui/mod/Mod_RndPanel.h"
#include "gui/mod/Mod_ShaperPanel.h"
#include "gui/mod/Mod_StepSeqPanel.h"
#include "gui/mod/Mod_TwodLfoPanel.h"
#include "gui/mod/Mod_XyPanel.h"

namespace ModUnitFactory
{
namespace
{
using Maker = std::unique_ptr<Mod_UnitPanelBase> (*) (int modId, ModDataHandler&);

/** A type's panel builds its frame (title, colour, width, presets) itself. */
template <typename Panel>
std::unique_ptr<Mod_UnitPanelBase> own (int modId, ModDataHandler& data)
{
    // Each instantiation has the same signature, which lets the table hold plain function pointers
    // for different panel classes.
    return std::make_unique<Panel> (modId, data);
}

/** One row per modulator type: its ModIds and its panel. */
struct UnitType
{
    int firstModId, lastModId;
    Maker make;
};

// Both ends of a range are inclusive and the ranges do not overlap, so a ModId matches one row at
// most and the row order does not affect the result.
const UnitType unitTypes[] {
    { 0, 7, own<Mod_LfoPanel> },
    { 8, 11, own<Mod_RndPanel> },
    { 12, 15, own<Mod_EnvfPanel> },
    { 16, 19, own<Mod_XyPanel> },
    { 24, 27, own<Mod_StepSeqPanel> },
    { 28, 31, own<Mod_ShaperPanel> },
    { 32, 35, own<Mod_TwodLfoPanel> },
    { 40, 41, own<Mod_MacroPanel> },
    { 48, 51, own<Mod_GateSeqPanel> },
    { 52, 55, own<Mod_MathPanel> },
};
} // namespace

std::unique_ptr<Mod_UnitPanelBase> makePanel (int modId, ModDataHandler& data)
{
    // ModId 17 fails the first three rows and matches 16 to 19, giving a Mod_XyPanel; 44 falls
    // between 41 and 48 and gives nullptr.
    for (const auto& type : unitTypes)
        if (modId >= type.firstModId && modId <= type.lastModId)
            return type.make (modId, data);
    return nullptr;
}
} // namespace ModUnitFactory
