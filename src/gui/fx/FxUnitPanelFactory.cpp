#include "gui/fx/FxUnitPanelFactory.h"

#include "gui/fx/FX_BiquadPnl.h"
#include "gui/fx/FX_DualCombPnl.h"
#include "gui/fx/FX_LadderPnl.h"
#include "gui/fx/FX_MainFilterPanel.h"
#include "gui/fx/FX_PlaceholderPanel.h"
#include "gui/fx/FX_RepeatPnl.h"
#include "gui/fx/FX_ReversePnl.h"
#include "gui/fx/FX_TapeStopPnl.h"
#include "gui/fx/FX_TrigEnvPnl.h"
#include "gui/fx/FX_VibratoPnl.h"

namespace FxUnitPanelFactory
{
namespace
{
template <typename Panel>
std::unique_ptr<FX_UnitPanelBase> makePanel (const Args& args)
{
    return std::make_unique<Panel> (args.fxId, args.fxData);
}

std::unique_ptr<FX_UnitPanelBase> placeholder (const Args& args)
{
    const auto& row = rows()[(size_t) args.fxId];
    return std::make_unique<FX_PlaceholderPanel> (args.fxId, args.fxData, row.title, row.widthFactor);
}

/** The scope shows the processor's sample queue, which only an editor reaches. */
std::unique_ptr<FX_UnitPanelBase> scopePlaceholder (const Args& args)
{
    return args.editor != nullptr ? placeholder (args) : nullptr;
}
} // namespace

const std::array<Row, 43>& rows()
{
    static const std::array<Row, 43> table { {
        { "M-FILTER", 0.6f, makePanel<FX_MainFilterPanel> },
        { "SIMPLE DELAY", 1.0f, placeholder },   // FX_SmpDLPnl
        { "GRAIN DELAY", 1.0f, placeholder },    // FX_GrnDLPnl
        { "RESO DELAY", 1.0f, placeholder },     // FX_ResoDLPnl
        { "MOD DELAY", 1.0f, placeholder },      // FX_ModDLPnl
        { "MULTI-TAP", 1.0f, placeholder },      // FX_MTapDLPnl
        { "FILTER DELAY", 1.0f, placeholder },   // FX_FilterDLPnl
        { "CHORUS", 0.8f, placeholder },         // FX_ChorusPnl
        { "TRICHORUS", 0.8f, placeholder },      // FX_TriChorusPnl
        { "VIBRATO", 0.77f, makePanel<FX_VibratoPnl> },
        { "FLANGER", 0.8f, placeholder },        // FX_FlangerPnl
        { "BBP FLANGER", 0.8f, placeholder },    // FX_BBPFlangerPnl
        { "PHASER", 0.8f, placeholder },         // FX_PhaserPnl
        { "DUAL COMB", 1.04f, makePanel<FX_DualCombPnl> },
        { "TREM/PAN", 0.8f, placeholder },       // FX_TrePanPnl
        { "BIQUAD", 1.0f, makePanel<FX_BiquadPnl> },
        { "LADDER", 1.0f, makePanel<FX_LadderPnl> },
        { "3BAND EQ", 0.9f, placeholder },       // FX_3BandEqPnl
        { "FORMANT", 0.9f, placeholder },        // FX_VowelPnl
        { "TILT EQ", 0.8f, placeholder },        // FX_TiltEqPnl
        { "LOFI", 0.8f, placeholder },           // FX_LofiPnl
        { "CLIPPER", 0.8f, placeholder },        // FX_ClipperPnl
        { "OD/DIST", 0.8f, placeholder },        // FX_OdDistPnl
        { "FOLDDIST", 0.8f, placeholder },       // FX_WavefolderPnl
        { "PULSEMOD", 0.8f, placeholder },       // FX_PulseModPnl
        { "PITCH SHIFTER", 0.8f, placeholder },  // FX_PchShifterPnl
        { "FREQ SHIFTER", 0.8f, placeholder },   // FX_FreqShifterPnl
        { "COMPRESSOR", 0.9f, placeholder },     // FX_CompPnl
        { "GATE", 0.9f, placeholder },           // FX_GatePnl
        { "ENVSHAPER", 0.8f, placeholder },      // FX_EnvShaperPnl
        { "LIMITER", 0.8f, placeholder },        // FX_LimiterPnl
        { "REVERB", 0.9f, placeholder },         // FX_ReverbPnl
        { "MODVERB", 0.9f, placeholder },        // FX_ModVerbPnl
        { "TREMVERB", 0.9f, placeholder },       // FX_TremVerbPnl
        { "UTILITY", 0.6f, placeholder },        // FC_UtilityPanl
        { "HAAS", 0.6f, placeholder },           // FX_HaasPanl
        { "BASSMONO", 0.6f, placeholder },       // FX_BassMonoPanl
        { "SCOPE", 1.0f, scopePlaceholder },     // FX_ScopePanl, from (FxId, FxDataHandler&, editor's scope queue)
        { "TAPE STOP", 0.65f, makePanel<FX_TapeStopPnl> },
        { "REVERSE", 1.25f, makePanel<FX_ReversePnl> },
        { "REPEAT", 1.25f, makePanel<FX_RepeatPnl> },
        { "ENVTRIG", 1.25f, makePanel<FX_TrigEnvPnl> },
        { "RINGMOD", 0.8f, placeholder },        // FX_RingModPnl
    } };
    return table;
}

std::unique_ptr<FX_UnitPanelBase> create (int fxId, FxDataHandler& fxData, QoEditorContext* editor)
{
    if (fxId < 0 || fxId >= (int) rows().size())
        return nullptr;

    return rows()[(size_t) fxId].make ({ fxId, fxData, editor });
}
} // namespace FxUnitPanelFactory
