/*
 * Maps an effect id to a newly built panel through a fixed table of function pointers. create()
 * checks the id, uses it as the row index and calls that row's maker with the bundled arguments.
 * The makers are instances of one template, except the scope's, which also needs the editor. To
 * add a unit, include its panel header, append a row and raise the array size here and in the
 * header.
 */
#include "gui/fx/FxUnitPanelFactory.h"

#include "gui/fx/FC_UtilityPanl.h"
#include "gui/fx/FX_3BandEqPnl.h"
#include "gui/fx/FX_BBPFlangerPnl.h"
#include "gui/fx/FX_BassMonoPanl.h"
#include "gui/fx/FX_BiquadPnl.h"
#include "gui/fx/FX_ChorusPnl.h"
#include "gui/fx/FX_ClipperPnl.h"
#include "gui/fx/FX_CompPnl.h"
#include "gui/fx/FX_DualCombPnl.h"
#include "gui/fx/FX_EnvShaperPnl.h"
#include "gui/fx/FX_FilterDLPnl.h"
#include "gui/fx/FX_FlangerPnl.h"
#include "gui/fx/FX_FreqShifterPnl.h"
#include "gui/fx/FX_GatePnl.h"
#include "gui/fx/FX_GrnDLPnl.h"
#include "gui/fx/FX_HaasPanl.h"
#include "gui/fx/FX_LadderPnl.h"
#include "gui/fx/FX_LimiterPnl.h"
#include "gui/fx/FX_LofiPnl.h"
#include "gui/fx/FX_ModDLPnl.h"
#include "gui/fx/FX_MTapDLPnl.h"
#include "gui/fx/FX_MainFilterPanel.h"
#include "gui/fx/FX_ModVerbPnl.h"
#include "gui/fx/FX_OdDistPnl.h"
#include "gui/fx/FX_PchShifterPnl.h"
#include "gui/fx/FX_PhaserPnl.h"
#include "gui/fx/FX_PulseModPnl.h"
#include "gui/fx/FX_ResoDLPnl.h"
#include "gui/fx/FX_RepeatPnl.h"
#include "gui/fx/FX_ReverbPnl.h"
#include "gui/fx/FX_ReversePnl.h"
#include "gui/fx/FX_RingModPnl.h"
#include "gui/fx/FX_ScopePanl.h"
#include "gui/fx/FX_SmpDLPnl.h"
#include "gui/fx/FX_TapeStopPnl.h"
#include "gui/fx/FX_TiltEqPnl.h"
#include "gui/fx/FX_TrePanPnl.h"
#include "gui/fx/FX_TremVerbPnl.h"
#include "gui/fx/FX_TrigEnvPnl.h"
#include "gui/fx/FX_TriChorusPnl.h"
#include "gui/fx/FX_VibratoPnl.h"
#include "gui/fx/FX_VowelPnl.h"
#include "gui/fx/FX_WavefolderPnl.h"
#include "processor/PluginProcessor.h"

namespace FxUnitPanelFactory
{
namespace
{
// Each instantiation has the Maker signature, so its address can go straight into a row. Panel
// must be constructible from the id and the data handler, and must derive from FX_UnitPanelBase
// for the returned pointer to convert. The editor argument is ignored here.
template <typename Panel>
std::unique_ptr<FX_UnitPanelBase> makePanel (const Args& args)
{
    return std::make_unique<Panel> (args.fxId, args.fxData);
}

/** The scope shows the processor's sample queue, which only an editor reaches. */
std::unique_ptr<FX_UnitPanelBase> scopePanel (const Args& args)
{
    // Without an editor there is no way to the processor, so the caller gets nullptr and has to
    // cope with a missing panel even for a valid id.
    if (args.editor == nullptr)
        return nullptr;
    // The queue belongs to the processor, which is reached through the editor context; the panel
    // is handed it as a third constructor argument.
    return std::make_unique<FX_ScopePanl> (args.fxId, args.fxData, args.editor->getEditorProcessor().scopeFifo);
}
} // namespace

// Returns a reference to the one shared table, so titles and width factors can be read without
// building a panel.
const std::array<Row, 43>& rows()
{
    // A row's position is its FxId: M-FILTER is 0, SCOPE is 37 and RING MOD is 42. Inserting or
    // moving a row would give every shifted unit another id, so new rows belong at the end. Too
    // many rows fail to compile, but too few would leave trailing rows with a null title and a
    // null maker, which create() would then call.
    static const std::array<Row, 43> table { {
        { "M-FILTER", 0.6f, makePanel<FX_MainFilterPanel> },
        { "SIMPLE DLY", 1.3f, makePanel<FX_SmpDLPnl> },
        { "GRAIN DLY", 1.95f, makePanel<FX_GrnDLPnl> },
        { "RESO DLY", 1.95f, makePanel<FX_ResoDLPnl> },
        { "MOD DLY", 1.95f, makePanel<FX_ModDLPnl> },
        { "MTAP DLY", 1.3f, makePanel<FX_MTapDLPnl> },
        { "FILTER DLY", 1.95f, makePanel<FX_FilterDLPnl> },
        { "CHORUS", 1.04f, makePanel<FX_ChorusPnl> },
        { "TRI CHORUS", 1.04f, makePanel<FX_TriChorusPnl> },
        { "VIBRATO", 0.77f, makePanel<FX_VibratoPnl> },
        { "FLANGER", 1.04f, makePanel<FX_FlangerPnl> },
        { "BBPFLANGER", 1.04f, makePanel<FX_BBPFlangerPnl> },
        { "PHASER", 1.04f, makePanel<FX_PhaserPnl> },
        { "DUAL COMB", 1.04f, makePanel<FX_DualCombPnl> },
        { "TREPAN", 1.1f, makePanel<FX_TrePanPnl> },
        { "BIQUAD", 1.0f, makePanel<FX_BiquadPnl> },
        { "LADDER", 1.0f, makePanel<FX_LadderPnl> },
        { "3BAND EQ", 1.35f, makePanel<FX_3BandEqPnl> },
        { "FORMANT", 1.02f, makePanel<FX_VowelPnl> },
        { "TILT EQ", 1.1f, makePanel<FX_TiltEqPnl> },
        { "LOFI", 1.33f, makePanel<FX_LofiPnl> },
        { "CLIPPER", 1.1f, makePanel<FX_ClipperPnl> },
        { "OD/DIST", 0.9f, makePanel<FX_OdDistPnl> },
        { "FOLDDIST", 1.1f, makePanel<FX_WavefolderPnl> },
        { "PULSEMOD", 1.04f, makePanel<FX_PulseModPnl> },
        { "PITCH SHIFTER", 0.8f, makePanel<FX_PchShifterPnl> },
        { "FREQ SHIFTER", 0.8f, makePanel<FX_FreqShifterPnl> },
        { "COMP", 1.5f, makePanel<FX_CompPnl> },
        { "GATE", 1.24f, makePanel<FX_GatePnl> },
        { "ENV SHAPER", 0.45f, makePanel<FX_EnvShaperPnl> },
        { "LIMITER", 0.45f, makePanel<FX_LimiterPnl> },
        { "REVERB", 1.2f, makePanel<FX_ReverbPnl> },
        { "MODVERB", 1.57f, makePanel<FX_ModVerbPnl> },
        { "TREMVERB", 1.57f, makePanel<FX_TremVerbPnl> },
        { "UTILITY", 0.45f, makePanel<FC_UtilityPanl> },
        { "HAAS", 0.45f, makePanel<FX_HaasPanl> },
        { "BASSMONO", 0.45f, makePanel<FX_BassMonoPanl> },
        { "SCOPE", 1.2f, scopePanel },
        { "TAPE STOP", 0.65f, makePanel<FX_TapeStopPnl> },
        { "REVERSE", 1.25f, makePanel<FX_ReversePnl> },
        { "REPEAT", 1.25f, makePanel<FX_RepeatPnl> },
        { "ENVTRIG", 1.25f, makePanel<FX_TrigEnvPnl> },
        { "RING MOD", 0.45f, makePanel<FX_RingModPnl> },
    } };
    // The table is a function-local static, built on the first call and kept until the program
    // ends, so the returned reference and the titles stay valid for callers.
    return table;
}

// The caller owns the result, and each call builds a new panel.
std::unique_ptr<FX_UnitPanelBase> create (int fxId, FxDataHandler& fxData, QoEditorContext* editor)
{
    // The sign test is needed before the index cast below, as -1 would become a huge size_t. With
    // 43 rows, 42 passes and 43 gives nullptr.
    if (fxId < 0 || fxId >= (int) rows().size())
        return nullptr;

    // The Args object is a temporary that ends with this statement, so a maker may pass its
    // members on but must not keep a reference to the object itself.
    return rows()[(size_t) fxId].make ({ fxId, fxData, editor });
}
} // namespace FxUnitPanelFactory
