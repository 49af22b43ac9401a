/*
 * Places a chorus between the input stage and the tail of the shared reverb and divides the
 * modulation between the chorus and the tank. The record's mode decides which of the two gets the
 * strong modulation, while both follow the same rate. The new settings reach the chorus through
 * its update call and the tank through its smoothers.
 */
#include "engine/fx/units/QoModVerbEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
constexpr int positionInput = 0, positionTail = 1;
constexpr float startOffsetCycles = 0.5f;
constexpr float inputChorusMix = 0.25f;
constexpr float inputTankDepth = 0.01f;
constexpr float tailMixCeiling = 0.1f;

/** Modulation rate for a control x in 0..1: 0.05 to 5 Hz. */
float modRateHz (float x) noexcept { return 0.05f + 4.95f * (std::exp (x * std::log (300.0f)) - 1.0f) / 299.0f; }
} // namespace

QoModVerbEngine::QoModVerbEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoReverbUnitBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    // Starting values. Rate and mix are rewritten in both modes, depth in input mode alone, so in
    // tail mode the chorus keeps the depth it last had.
    chorus.rate = 3.0f;
    chorus.depth = 0.696f;
    chorus.feedback = 0.0f;
    chorus.mix = 0.5f;
}

const ReverbData& QoModVerbEngine::reverbRecord() const noexcept { return fxData.modVerb; }

void QoModVerbEngine::prepareOwnStages (const juce::dsp::ProcessSpec& newSpec)
{
    chorus.prepare (newSpec);
    chorus.setStereoOffset (startOffsetCycles);
    chorus.reset();
}

void QoModVerbEngine::updateOwnControls (int n) noexcept
{
    const auto& record = fxData.modVerb;
    // Control 0.5 gives about 0.32 Hz, as the curve is exponential.
    const auto rate = modRateHz (juce::jlimit (0.0f, 1.0f, modulated (record.modRate, n)));
    const auto x = juce::jlimit (0.0f, 1.0f, modulated (record.modDepth, n));

    float tankDepth = 0.0f;
    if (record.modMode == positionInput)
    {
        chorus.rate = rate;
        chorus.depth = 0.01f + 0.98f * x;
        chorus.mix = inputChorusMix;
        // The tank follows the control up to 0.01 and stays there: control 0.5 still gives 0.01.
        tankDepth = std::min (x, inputTankDepth);
    }
    else if (record.modMode == positionTail)
    {
        chorus.rate = rate;
        // Half the control, with the control capped at 0.1, so the mix stops at 0.05.
        chorus.mix = juce::jlimit (0.0f, 0.5f, std::min (x, tailMixCeiling) / 2.0f);
        tankDepth = x;
    }
    else
    {
        // Any other mode leaves the chorus and the tank as they were last set.
        return;
    }

    chorus.update();
    tank.rateSmoother.setTargetValue (rate);
    tank.depthSmoother.setTargetValue (tankDepth);
}

void QoModVerbEngine::runWet (Block block) noexcept
{
    runInputStage (block);
    chorus.process (juce::dsp::ProcessContextReplacing<float> (block));
    runTail (block);
}
