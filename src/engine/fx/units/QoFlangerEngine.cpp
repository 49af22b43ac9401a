/*
 * Turns the flanger record's controls plus modulation into core settings for a block of n samples.
 * rateHz() picks the LFO rate, from a synced division or the free-running curve, and
 * updateParams() writes it with the other settings, calling core.update() between groups of them.
 */
#include "engine/fx/units/QoFlangerEngine.h"

#include "dsp/QoFastMath.h"
#include "engine/fx/FxLfoSync.h"
#include "engine/fx/units/ModFxLaws.h"

#include <cmath>

float QoFlangerEngine::rateHz (int n) noexcept
{
    const auto& r = record();
    if (r.syncOn)
        return syncedRateHz (core.getLfo(), FxLfoSync::flangerDivision (r.syncDivision.value), n, 20.0f);
    const auto mod = getModAmount (r.rate, n, 1);

    // 0.05 Hz at 0 to 20 Hz at 1.
    const auto y = juce::jlimit (0.0f, 1.0f, r.rate.value + 0.8f * mod);
    // Modulation enters twice, scaled by 0.8 and then whole, with a clamp after each: a rate of
    // 0.5 with 0.1 of modulation gives y 0.58 and x 0.68, about 3.21 Hz.
    const auto x = juce::jlimit (minControl, 1.0f, mod + y);
    return 0.05f + 19.95f * (std::exp (x * 5.7037826f) - 1.0f) / 299.0f;
}

void QoFlangerEngine::updateParams (int n) noexcept
{
    const auto& r = record();
    // A false result ends the update here, so none of the controls below are read.
    if (! followPowerThroughMix())
        return;

    core.waveform = r.waveform;
    core.setHighPassCutoff (modFxLaws::lowCutHz (r.hpCutoff));
    core.invertFeedback = r.invertFeedback;

    core.rate = rateHz (n);
    FxLfoSync::rememberSync (core.getLfo(), r.syncOn);
    core.update();

    // 1 ms (the floor) to 6 ms.
    const auto delay = getModulatedValue (r.delay, n, 2, minControl, 1.0f);
    core.baseDelayMs = juce::jlimit (1.0f, 100.0f, 0.1f + 5.9f * qo::qodsp::padeExp20Curve (delay));

    core.depth = 0.01f + 0.98f * getModulatedValue (r.depth, n, 0, minControl, 1.0f);
    core.update();
    core.feedback = 0.15f + 0.78f * std::pow (getModulatedValue (r.feedback, n, 0, minControl, 1.0f), 0.7f);
    core.update();
    const auto stereo = getModulatedValue (r.width, n, 0, minControl, 1.0f);
    core.stereoOffset = stereo * stereo;
    core.mix = getModulatedValue (r.mix, n, 0, minControl, 1.0f);
    core.update();
}
