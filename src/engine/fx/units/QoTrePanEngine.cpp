/*
 * Turns the tremolo-pan controls and their modulation into targets for the core, then runs the
 * core and raises the display flag. updateParams follows the power switch first; when that returns
 * false it sends the wet proportion to 0 and leaves the other targets as they were. Otherwise it
 * takes the rate from rateHz, which chooses between host tempo and a free exponential law.
 */
#include "engine/fx/units/QoTrePanEngine.h"

#include "engine/fx/FxLfoSync.h"
#include "engine/fx/units/ModFxLaws.h"

#include <cmath>

QoTrePanEngine::QoTrePanEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoCoreFxUnit (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    // Lookups stay inside the table's 0..1, since updateParams passes either 0 or a clamped depth;
    // a depth of 0.5 gives about 0.59.
    depthCurve.initialise ([] (float x) { return std::pow (x, 0.75f); }, 0.0f, 1.0f, 128);
}

float QoTrePanEngine::rateHz (int n) noexcept
{
    const auto& r = record();

    if (r.syncOn)
        return syncedRateHz (core.getLfo(), FxLfoSync::trePanDivision (r.syncDivision.value), n, 20.0f);

    // 0.05 Hz at 0 to 20 Hz at 1.
    const auto x = juce::jlimit (0.0f, 1.0f, r.rate.value + 0.8f * getModAmount (r.rate, n, 0));
    // exp (4.5643482) is about 96, so the fraction spans 0..1: x = 0.5 gives (9.8 - 1) / 95 =
    // 0.093, about 1.9 Hz.
    return 0.05f + 19.95f * (std::exp (x * 4.5643482f) - 1.0f) / 95.0f;
}

void QoTrePanEngine::updateParams (int n) noexcept
{
    const auto& r = record();
    if (! followPower (r.power, true))
    {
        core.setWetProportion (depthCurve.processSample (0.0f));
        return;
    }

    core.waveform = r.waveform;
    core.rate.setTargetValue (rateHz (n));
    FxLfoSync::rememberSync (core.getLfo(), r.syncOn);

    core.setWetProportion (depthCurve.processSample (getModulatedValue (r.depth, n, 0, 0.000001f, 0.999999f)));

    // The record names its letters differently from the controls: "e" (shape) holds the start
    // position, "g" (lrOffset) the shape and "f" (shapeCurve) the left-right offset.
    const auto start = getModulatedValue (r.shape, n, 0, 0.0f, 1.0f);
    if (start != startPosition)
    {
        // A start of 1 is stored as 0.9999, so the phase passed on stays below 1.
        startPosition = std::min (start, 0.9999f);
        core.setStartPhase (startPosition);
    }
    core.shape.setTargetValue (getModulatedValue (r.lrOffset, n, 0, 0.0f, 1.0f));
    core.stereoOffset.setTargetValue (getModulatedValue (r.shapeCurve, n, 0, 0.0f, 1.0f));
    core.setOutputGain (modFxLaws::gainFromKnob (getModulatedValue (r.outGain, n, 0, 0.000001f, 0.9999999f)));
}

void QoTrePanEngine::processCore (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    core.process (context);
    fxData.trePan.dispTrigger.store (true, std::memory_order_relaxed);
}
