/*
 * Turns the chorus record and its modulation into one block's settings for the chorus core, which
 * the base class then runs in place.
 */
#include "engine/fx/units/QoChorusEngine.h"

#include "dsp/QoFastMath.h"
#include "engine/fx/units/ModFxLaws.h"

QoChorusEngine::QoChorusEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoCoreFxUnit (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    // The constant 4.158883 is ln 64, so the fraction runs from 0 to 1: a control of 0.5 gives 0.1
    // + 4.9 · 7 / 63, about 0.64 Hz.
    rateCurve.initialise ([] (float x) { return 0.1f + 4.9f * (std::exp (4.158883f * x) - 1.0f) / 63.0f; }, 0.0f, 1.0f, 128);
}

void QoChorusEngine::updateParams (int n) noexcept
{
    const auto& r = record();
    // With the power off only the mix has gone to 0; the other settings keep their last values
    // during the fade to dry.
    if (! followPowerThroughMix())
        return;

    core.setFilterCutoffs (modFxLaws::lowCutHz (r.hpCutoff), modFxLaws::highCutHz (r.lpCutoff));
    core.invertFeedback = r.invertFeedback;
    core.rate = rateCurve.processSample (getModulatedValue (r.rate, n, 1, minControl, 1.0f));

    // 2 ms at 0 to 20 ms at 1.
    const auto delay = getModulatedValue (r.delay, n, 2, minControl, 1.0f);
    core.baseDelayMs = juce::jlimit (1.0f, 100.0f, 2.0f + 18.0f * qo::qodsp::padeExp20Curve (delay));

    core.depth = 0.01f + 0.98f * getModulatedValue (r.depth, n, 0, minControl, 1.0f);
    const auto feedback = getModulatedValue (r.feedback, n, 0, minControl, 1.0f);
    // Squaring gives finer steps at the low end: 0.5 becomes 0.225, and 1 becomes 0.9, so the
    // factor stays below one.
    core.feedback = 0.9f * feedback * feedback;
    core.setStereoOffset (modFxLaws::halfShare (r.width.value + getModAmount (r.width, n, 0)));
    core.mix = juce::jlimit (0.0f, 0.5f, modFxLaws::halfShare (r.mix.value + getModAmount (r.mix, n, 0)));
    core.update();
}
