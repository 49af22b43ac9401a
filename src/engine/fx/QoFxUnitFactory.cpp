#include "engine/fx/QoFxUnitFactory.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "engine/fx/units/Qo3BandEqEngine.h"
#include "engine/fx/units/QoBassMonoEngine.h"
#include "engine/fx/units/QoBiquadEngine.h"
#include "engine/fx/units/QoFilterDlEngine.h"
#include "engine/fx/units/QoFreqShifterEngine.h"
#include "engine/fx/units/QoGrnDlEngine.h"
#include "engine/fx/units/QoHaasEngine.h"
#include "engine/fx/units/QoLadderEngine.h"
#include "engine/fx/units/QoMTapDlEngine.h"
#include "engine/fx/units/QoModDlEngine.h"
#include "engine/fx/units/QoPchShifterEngine.h"
#include "engine/fx/units/QoResoDlEngine.h"
#include "engine/fx/units/QoRingModEngine.h"
#include "engine/fx/units/QoScopeEngine.h"
#include "engine/fx/units/QoSmpDlEngine.h"
#include "engine/fx/units/QoTiltEqEngine.h"
#include "engine/fx/units/QoUtilEngine.h"
#include "engine/fx/units/QoVowelEngine.h"

// FxId and creator; the unit types register here as their engines land.
const std::array<QoFxUnitFactory::Row, numFxTypes> QoFxUnitFactory::rows {{
    { 0,  build<Filter_EngineHandler> },
    { 1,  build<QoSmpDlEngine> },
    { 2,  build<QoGrnDlEngine> },
    { 3,  build<QoResoDlEngine> },
    { 4,  build<QoModDlEngine> },
    { 5,  build<QoMTapDlEngine> },
    { 6,  build<QoFilterDlEngine> },
    { 7,  nullptr },                    // chorus
    { 8,  nullptr },                    // tri-chorus
    { 9,  nullptr },                    // vibrato
    { 10, nullptr },                    // flanger
    { 11, nullptr },                    // BBP flanger
    { 12, nullptr },                    // phaser
    { 13, nullptr },                    // dual comb
    { 14, nullptr },                    // tremolo-pan
    { 15, build<QoBiquadEngine> },
    { 16, build<QoLadderEngine> },
    { 17, build<Qo3BandEqEngine> },
    { 18, build<QoVowelEngine> },
    { 19, build<QoTiltEqEngine> },
    { 20, nullptr },                    // lo-fi
    { 21, nullptr },                    // clipper
    { 22, nullptr },                    // OD/distortion
    { 23, nullptr },                    // wavefolder
    { 24, nullptr },                    // pulse modulator
    { 25, build<QoPchShifterEngine> },
    { 26, build<QoFreqShifterEngine> },
    { 27, nullptr },                    // compressor
    { 28, nullptr },                    // gate
    { 29, nullptr },                    // envelope shaper
    { 30, nullptr },                    // limiter
    { 31, nullptr },                    // plate reverb
    { 32, nullptr },                    // modulated reverb
    { 33, nullptr },                    // tremolo reverb
    { 34, build<QoUtilEngine> },
    { 35, build<QoHaasEngine> },
    { 36, build<QoBassMonoEngine> },
    { 37, build<QoScopeEngine> },
    { 38, nullptr },                    // tape stop
    { 39, nullptr },                    // reverse
    { 40, nullptr },                    // repeat
    { 41, nullptr },                    // envelope trigger
    { 42, build<QoRingModEngine> },
}};

QoFxUnitFactory::QoFxUnitFactory()
{
    for (const auto& row : rows)
        if (row.create != nullptr)
            creators[(size_t) row.id] = row.create;
}

void QoFxUnitFactory::setCreator (FxId id, Creator creator)
{
    if (isValidFxId (id))
        creators[(size_t) id] = std::move (creator);
}

std::unique_ptr<QoFxEngineBase> QoFxUnitFactory::create (FxId id, const QoFxUnitDeps& deps) const
{
    if (! isValidFxId (id) || ! creators[(size_t) id])
        return nullptr;
    return creators[(size_t) id] (id, deps);
}
