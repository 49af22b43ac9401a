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
using Look = Mod_UnitPanelBase::UnitLook;
using Maker = std::unique_ptr<Mod_UnitPanelBase> (*) (int modId, ModDataHandler&, const Look&);
using T = QoVorbel4_ColorTheme;

/** A type's panel builds its frame itself from its own look. */
template <typename Panel>
std::unique_ptr<Mod_UnitPanelBase> own (int modId, ModDataHandler& data, const Look&)
{
    return std::make_unique<Panel> (modId, data);
}

/** One row per modulator type. */
struct UnitType
{
    int firstModId, lastModId;
    const char* titleStem;   ///< followed by the unit's number within its type
    T::ColourIndex colour;
    float widthFactor;
    const char* presetExtension;
    bool hasPresets;
    Maker make;
};

const UnitType unitTypes[] {
    { 0, 7, "LFO", T::lfoColour, 1.0f, ".mlfo", true, own<Mod_LfoPanel> },
    { 8, 11, "RND", T::rndColour, 0.8f, ".mrnd", true, own<Mod_RndPanel> },
    { 12, 15, "ENVF", T::envfColour, 0.75f, ".menvf", true, own<Mod_EnvfPanel> },
    { 16, 19, "XY", T::xyColour, 0.7f, ".mxy", true, own<Mod_XyPanel> },
    { 24, 27, "STEP SEQ", T::stepSeqColour, 1.4f, ".mstpsq", true, own<Mod_StepSeqPanel> },
    { 28, 31, "SHAPER", T::shaperColour, 1.0f, ".mshpr", true, own<Mod_ShaperPanel> },
    { 32, 35, "2DLFO", T::twodLfoColour, 0.944724f, ".m2dlfo", true, own<Mod_TwodLfoPanel> },
    { 40, 41, "MCR", T::macroColour, 0.71356779f, ".mmacr", false, own<Mod_MacroPanel> },
    { 48, 51, "GATE SEQ", T::gateSeqColour, 0.88f, ".mgtsq", true, own<Mod_GateSeqPanel> },
    { 52, 55, "MATH", T::mathColour, 0.8f, ".mmath", false, own<Mod_MathPanel> },
};

juce::String titleOf (const UnitType& type, int modId)
{
    const auto index = modId - type.firstModId;
    // The two macro units hold macros 1 to 4 and 5 to 8.
    if (type.firstModId == 40)
        return index == 0 ? "MCR1-4" : "MCR5-8";
    return juce::String (type.titleStem) + juce::String (index + 1);
}
} // namespace

std::unique_ptr<Mod_UnitPanelBase> makePanel (int modId, ModDataHandler& data)
{
    for (const auto& type : unitTypes)
        if (modId >= type.firstModId && modId <= type.lastModId)
        {
            const juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
            const Look look { titleOf (type, modId), theme->colour[(size_t) type.colour], type.widthFactor,
                              type.presetExtension, type.hasPresets };
            return type.make (modId, data, look);
        }
    return nullptr;
}
} // namespace ModUnitFactory
