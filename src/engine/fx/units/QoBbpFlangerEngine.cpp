/*
 * Maps the flanger record's controls, most of them modulated, to the values its core takes, with
 * the sweep rate coming either from a tempo division or from the free rate knob.
 */
#include "engine/fx/units/QoBbpFlangerEngine.h"

#include "dsp/QoFastMath.h"
#include "engine/fx/FxLfoSync.h"
#include "engine/fx/units/ModFxLaws.h"

float QoBbpFlangerEngine::rateHz (int n) noexcept
{
    const auto& r = record();

    if (r.syncOn)
        return syncedRateHz (core.getLfo(), FxLfoSync::flangerDivision (r.syncDivision.value), n, 20.0f);

    // About 0.0167 Hz at 0 to 3.33 Hz at 1: each voice sweeps a third of the cycle.
    const auto x = getModulatedValue (r.rate, n, 1, minControl, 1.0f);
    return (0.05f + 9.95f * qo::qodsp::padeExp20Curve (x)) / 3.0f;
}

void QoBbpFlangerEngine::updateParams (int n) noexcept
{
    const auto& r = record();
    // When this returns false, the core keeps all its earlier settings for the block.
    if (! followPowerThroughMix())
        return;

    core.direction = r.waveform;
    core.setLowCutCutoff (modFxLaws::lowCutHz (r.hpCutoff));
    core.invertFeedback = r.invertFeedback;

    core.rate = rateHz (n);
    FxLfoSync::rememberSync (core.getLfo(), r.syncOn);
    core.update();

    core.depth = 0.05f + 0.95f * getModulatedValue (r.depth, n, 0, minControl, 1.0f);
    core.update();
    // Runs from about 0.2 up to 0.95, so the feedback amount stays below 1; the middle gives
    // 0.575.
    core.feedback = 0.2f + 0.75f * getModulatedValue (r.feedback, n, 0, minControl, 1.0f);
    core.update();
    const auto stereo = getModulatedValue (r.width, n, 0, minControl, 1.0f);
    // Squared for finer control of small offsets: 0.5 gives 0.25.
    core.stereoOffset = stereo * stereo;
    core.setOutputGain (modFxLaws::gainFromKnob (getModulatedValue (r.outGain, n, 0, minControl, 1.0f)));
    core.mix = getModulatedValue (r.mix, n, 0, minControl, 1.0f);
    core.update();
}
