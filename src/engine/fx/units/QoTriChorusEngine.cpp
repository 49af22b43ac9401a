/*
 * Feeds the tri-chorus core with filter cutoffs, rate, voice depths and mix, then has it apply
 * them with update(), unless followPowerThroughMix returns false and the method ends early.
 */
#include "engine/fx/units/QoTriChorusEngine.h"

#include "engine/fx/units/ModFxLaws.h"

#include <cmath>

void QoTriChorusEngine::updateParams (int n) noexcept
{
    const auto& r = record();
    if (! followPowerThroughMix())
        return;

    core.setFilterCutoffs (modFxLaws::lowCutHz (r.hpCutoff), modFxLaws::highCutHz (r.lpCutoff));

    // 0.1 Hz at 0 to about 7 Hz at the top.
    const auto rate = getModulatedValue (r.rate, n, 1, minControl, 0.999999f);
    // exp (4.158883) is about 64, so a rate control of 0.5 gives 0.1 + 6.9 * 7 / 63, about 0.87
    // Hz.
    core.rate = 0.1f + 6.9f * (std::exp (4.158883f * rate) - 1.0f) / 63.0f;

    core.voiceDepths = { getModulatedValue (r.depthCenter, n, 0, minControl, 1.0f),
                         getModulatedValue (r.depthLeft, n, 0, minControl, 1.0f),
                         getModulatedValue (r.depthRight, n, 0, minControl, 1.0f) };
    core.mix = getModulatedValue (r.mix, n, 0, minControl, 1.0f);
    core.update();
}
