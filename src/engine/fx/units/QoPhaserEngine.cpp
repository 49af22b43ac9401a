/*
 * Passes the phaser's controls to its core once per block, taking the rate either from the host
 * tempo or from a free-running exponential curve.
 */
#include "engine/fx/units/QoPhaserEngine.h"

#include "engine/fx/FxLfoSync.h"

#include <cmath>

float QoPhaserEngine::rateHz (int n) noexcept
{
    const auto& r = record();
    // With sync on, the rate control and its modulation are not used.
    if (r.syncOn)
        return syncedRateHz (core.getLfo(), FxLfoSync::flangerDivision (r.syncDivision.value), n, 40.0f);
    const auto mod = getModAmount (r.rate, n, 1);

    // 0.05 Hz at 0 to 40 Hz at 1.
    const auto y = juce::jlimit (0.0f, 1.0f, r.rate.value + mod);
    const auto x = juce::jlimit (minControl, 1.0f, mod + y);
    // The exponent is ln 300, so x = 0.5 gives about 2.23 Hz.
    return 0.05f + 39.95f * (std::exp (x * 5.7037826f) - 1.0f) / 299.0f;
}

void QoPhaserEngine::updateParams (int n) noexcept
{
    const auto& r = record();
    // Returning here leaves the core with its previous settings.
    if (! followPowerThroughMix())
        return;

    core.waveform = r.waveform;
    core.invertFeedback = r.invertFeedback;
    core.numStages = stagesFor (r.stages);

    core.rate = rateHz (n);
    FxLfoSync::rememberSync (core.getLfo(), r.syncOn);
    core.update();

    core.setCentre (getModulatedValue (r.center, n, 2, minControl, 1.0f));
    core.depth = getModulatedValue (r.depth, n, 0, minControl, 1.0f);
    core.update();
    core.feedback = getModulatedValue (r.feedback, n, 0, minControl, 1.0f);
    core.update();
    // Halved, then squared, for finer control near zero: width 1 gives 0.25, width 0.5 gives
    // 0.0625.
    const auto stereo = 0.5f * getModulatedValue (r.width, n, 0, minControl, 1.0f);
    core.stereoOffset = stereo * stereo;
    core.mix = getModulatedValue (r.mix, n, 0, minControl, 1.0f);
    core.update();
}
