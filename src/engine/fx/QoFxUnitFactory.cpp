#include "engine/fx/QoFxUnitFactory.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "engine/fx/units/QoBassMonoEngine.h"
#include "engine/fx/units/QoHaasEngine.h"
#include "engine/fx/units/QoModVerbEngine.h"
#include "engine/fx/units/QoReverbEngine.h"
#include "engine/fx/units/QoScopeEngine.h"
#include "engine/fx/units/QoTremVerbEngine.h"
#include "engine/fx/units/QoUtilEngine.h"

// FxId and creator; the unit types register here as their engines land.
const std::array<QoFxUnitFactory::Row, numFxTypes> QoFxUnitFactory::rows {{
    { 0,  build<Filter_EngineHandler> },
    { 1,  nullptr },                    // simple delay
    { 2,  nullptr },                    // grain delay
    { 3,  nullptr },                    // resonator delay
    { 4,  nullptr },                    // modulated delay
    { 5,  nullptr },                    // multi-tap delay
    { 6,  nullptr },                    // filter delay
    { 7,  nullptr },                    // chorus
    { 8,  nullptr },                    // tri-chorus
    { 9,  nullptr },                    // vibrato
    { 10, nullptr },                    // flanger
    { 11, nullptr },                    // BBP flanger
    { 12, nullptr },                    // phaser
    { 13, nullptr },                    // dual comb
    { 14, nullptr },                    // tremolo-pan
    { 15, nullptr },                    // biquad
    { 16, nullptr },                    // ladder
    { 17, nullptr },                    // three-band EQ
    { 18, nullptr },                    // vowel
    { 19, nullptr },                    // tilt EQ
    { 20, nullptr },                    // lo-fi
    { 21, nullptr },                    // clipper
    { 22, nullptr },                    // OD/distortion
    { 23, nullptr },                    // wavefolder
    { 24, nullptr },                    // pulse modulator
    { 25, nullptr },                    // pitch shifter
    { 26, nullptr },                    // frequency shifter
    { 27, nullptr },                    // compressor
    { 28, nullptr },                    // gate
    { 29, nullptr },                    // envelope shaper
    { 30, nullptr },                    // limiter
    { 31, build<QoReverbEngine> },
    { 32, build<QoModVerbEngine> },
    { 33, build<QoTremVerbEngine> },
    { 34, build<QoUtilEngine> },
    { 35, build<QoHaasEngine> },
    { 36, build<QoBassMonoEngine> },
    { 37, build<QoScopeEngine> },
    { 38, nullptr },                    // tape stop
    { 39, nullptr },                    // reverse
    { 40, nullptr },                    // repeat
    { 41, nullptr },                    // envelope trigger
    { 42, nullptr },                    // ring modulator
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
