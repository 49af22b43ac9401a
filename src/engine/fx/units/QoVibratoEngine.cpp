/*
 * Runs the vibrato core and then an output gain, both steered by updateParams. With the power on,
 * the controls set filters, rate, depth, stereo offset and gain. When followPower returns false,
 * depth and gain go to fixed values while the rest keep their last settings.
 */
#include "engine/fx/units/QoVibratoEngine.h"

#include "engine/fx/units/ModFxLaws.h"

QoVibratoEngine::QoVibratoEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoCoreFxUnit (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    outputGain.setGainLinear (1.0f); // the framework's gain starts at 0
    // The exponent is about ln 64, so the middle of the control gives 0.1 + 9.9 * 7 / 63 = 1.2 Hz.
    rateCurve.initialise ([] (float x) { return 0.1f + 9.9f * (std::exp (4.158883f * x) - 1.0f) / 63.0f; }, 0.0f, 1.0f, 128);
}

void QoVibratoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    outputGain.setRampDurationSeconds (paramRampTime);
    outputGain.prepare (newSpec);
    QoCoreFxUnit::prepare (newSpec);
}

void QoVibratoEngine::reset()
{
    QoCoreFxUnit::reset();
    outputGain.reset();
}

void QoVibratoEngine::updateParams (int n) noexcept
{
    const auto& r = record();
    if (! followPower (r.power, true))
    {
        // Equals the bottom of the depth law below, so switching off matches turning the depth
        // fully down.
        core.depth = powerOffDepth;
        core.update();
        outputGain.setGainLinear (1.0f);
        return;
    }

    core.setFilterCutoffs (modFxLaws::lowCutHz (r.hpCutoff), modFxLaws::highCutHz (r.lpCutoff));
    core.rate = rateCurve.processSample (getModulatedValue (r.rate, n, 1, minControl, 1.0f));
    // Spans about 0.01 to 0.99, with 0.5 at the middle.
    core.depth = 0.01f + 0.98f * getModulatedValue (r.depth, n, 0, minControl, 1.0f);
    core.update();
    core.setStereoOffset (modFxLaws::halfShare (r.width.value + getModAmount (r.width, n, 0)));
    outputGain.setGainLinear (modFxLaws::gainFromKnob (getModulatedValue (r.outGain, n, 0, minControl, 1.0f)));
}

void QoVibratoEngine::processCore (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    core.process (context);
    outputGain.process (context);
}
