/*
 * Maps each FX unit id to a function that builds its engine, and builds units on request. The
 * constant table pairs ids with instances of the `build` template; the constructor copies those
 * function pointers into the object's own `creators` array, where `setCreator` can overwrite a
 * slot and `create` looks one up. Because the copies belong to the object, a replaced creator
 * changes neither the table nor another factory. The id is the array index throughout, so both
 * public methods check its range before they touch the array.
 */
#include "engine/fx/QoFxUnitFactory.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "engine/fx/units/Qo3BandEqEngine.h"
#include "engine/fx/units/QoBassMonoEngine.h"
#include "engine/fx/units/QoBbpFlangerEngine.h"
#include "engine/fx/units/QoBiquadEngine.h"
#include "engine/fx/units/QoChorusEngine.h"
#include "engine/fx/units/QoClipperEngine.h"
#include "engine/fx/units/QoCompEngine.h"
#include "engine/fx/units/QoDualCombEngine.h"
#include "engine/fx/units/QoEnvShaperEngine.h"
#include "engine/fx/units/QoEnvTrigEngine.h"
#include "engine/fx/units/QoFilterDlEngine.h"
#include "engine/fx/units/QoFlangerEngine.h"
#include "engine/fx/units/QoFreqShifterEngine.h"
#include "engine/fx/units/QoGateEngine.h"
#include "engine/fx/units/QoGrnDlEngine.h"
#include "engine/fx/units/QoHaasEngine.h"
#include "engine/fx/units/QoLadderEngine.h"
#include "engine/fx/units/QoLimiterEngine.h"
#include "engine/fx/units/QoLofiEngine.h"
#include "engine/fx/units/QoMTapDlEngine.h"
#include "engine/fx/units/QoModDlEngine.h"
#include "engine/fx/units/QoModVerbEngine.h"
#include "engine/fx/units/QoOdDistEngine.h"
#include "engine/fx/units/QoPchShifterEngine.h"
#include "engine/fx/units/QoPhaserEngine.h"
#include "engine/fx/units/QoPulseModEngine.h"
#include "engine/fx/units/QoRepeatEngine.h"
#include "engine/fx/units/QoResoDlEngine.h"
#include "engine/fx/units/QoReverbEngine.h"
#include "engine/fx/units/QoReverseEngine.h"
#include "engine/fx/units/QoRingModEngine.h"
#include "engine/fx/units/QoScopeEngine.h"
#include "engine/fx/units/QoSmpDlEngine.h"
#include "engine/fx/units/QoTapeStopEngine.h"
#include "engine/fx/units/QoTiltEqEngine.h"
#include "engine/fx/units/QoTrePanEngine.h"
#include "engine/fx/units/QoTremVerbEngine.h"
#include "engine/fx/units/QoTriChorusEngine.h"
#include "engine/fx/units/QoUtilEngine.h"
#include "engine/fx/units/QoVibratoEngine.h"
#include "engine/fx/units/QoVowelEngine.h"
#include "engine/fx/units/QoWavefolderEngine.h"

// FxId and creator of every unit type.
const std::array<QoFxUnitFactory::Row, numFxTypes> QoFxUnitFactory::rows {{
    { 0,  build<Filter_EngineHandler> },
    { 1,  build<QoSmpDlEngine> },
    { 2,  build<QoGrnDlEngine> },
    { 3,  build<QoResoDlEngine> },
    { 4,  build<QoModDlEngine> },
    { 5,  build<QoMTapDlEngine> },
    { 6,  build<QoFilterDlEngine> },
    { 7,  build<QoChorusEngine> },
    { 8,  build<QoTriChorusEngine> },
    { 9,  build<QoVibratoEngine> },
    { 10, build<QoFlangerEngine> },
    { 11, build<QoBbpFlangerEngine> },
    { 12, build<QoPhaserEngine> },
    { 13, build<QoDualCombEngine> },
    { 14, build<QoTrePanEngine> },
    { 15, build<QoBiquadEngine> },
    { 16, build<QoLadderEngine> },
    { 17, build<Qo3BandEqEngine> },
    { 18, build<QoVowelEngine> },
    { 19, build<QoTiltEqEngine> },
    { 20, build<QoLofiEngine> },
    { 21, build<QoClipperEngine> },
    { 22, build<QoOdDistEngine> },
    { 23, build<QoWavefolderEngine> },
    { 24, build<QoPulseModEngine> },
    { 25, build<QoPchShifterEngine> },
    { 26, build<QoFreqShifterEngine> },
    { 27, build<QoCompEngine> },
    { 28, build<QoGateEngine> },
    { 29, build<QoEnvShaperEngine> },
    { 30, build<QoLimiterEngine> },
    { 31, build<QoReverbEngine> },
    { 32, build<QoModVerbEngine> },
    { 33, build<QoTremVerbEngine> },
    { 34, build<QoUtilEngine> },
    { 35, build<QoHaasEngine> },
    { 36, build<QoBassMonoEngine> },
    { 37, build<QoScopeEngine> },
    { 38, build<QoTapeStopEngine> },
    { 39, build<QoReverseEngine> },
    { 40, build<QoRepeatEngine> },
    { 41, build<QoEnvTrigEngine> },
    { 42, build<QoRingModEngine> },
}};

// The table must have as many written rows as `numFxTypes`. If that constant grew without a new
// row, the array would be padded with a zeroed row, id 0 and a null creator, and as the last one
// copied it would empty slot 0.
QoFxUnitFactory::QoFxUnitFactory()
{
    // The slot comes from the row's id, not from its position, and is not range-checked here, so
    // an id in the table has to be a valid index. A null function pointer becomes an empty
    // `std::function`, which `create` can test for.
    for (const auto& row : rows)
        creators[(size_t) row.id] = row.create;
}

// An empty creator is accepted too: `create` then returns nullptr for that type.
void QoFxUnitFactory::setCreator (FxId id, Creator creator)
{
    if (isValidFxId (id))
        creators[(size_t) id] = std::move (creator);
}

// The creator gets `deps` by reference, and the engine handler passes a temporary. A unit may keep
// the references held inside it, but not a reference to the struct itself.
std::unique_ptr<QoFxEngineBase> QoFxUnitFactory::create (FxId id, const QoFxUnitDeps& deps) const
{
    // The range test has to come first, since the second test indexes the array with the id.
    // Calling an empty `std::function` would throw, so an empty slot ends here as well.
    if (! isValidFxId (id) || ! creators[(size_t) id])
        return nullptr;
    return creators[(size_t) id] (id, deps);
}
