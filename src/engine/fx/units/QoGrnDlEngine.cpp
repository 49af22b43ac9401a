/*
 * Adds a grain pitch shifter to the shared delay, before the line or inside its feedback loop.
 * shapeInput() reads the controls and chooses the place; runDelayLoops() then acts on the
 * shiftInLoop flag it left, so shapeInput() has to run first in a block.
 */
#include "engine/fx/units/QoGrnDlEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

QoGrnDlEngine::QoGrnDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                              GateCtrlSeqData& seqDataToUse)
    : QoDlEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      grainRecord (fxDataToUse.grnDl)
{
}

float QoGrnDlEngine::pitchRatioMinusOne (float tune, float fine) noexcept
{
    // Fine is centred on 0.5 and held just inside half a semitone either way. Tune 7 with fine 0.5
    // has offset 0 and returns 2^(7/12) - 1, about 0.498.
    const auto offset = fine < 0.00001f ? -0.49999f : std::min (fine, 0.999999f) - 0.5f;
    return std::pow (2.0f, (tune + offset) * 0.083333f) - 1.0f;
}

void QoGrnDlEngine::prepareUnit (const juce::dsp::ProcessSpec& newSpec)
{
    shifter.prepare (newSpec);
}

void QoGrnDlEngine::resetUnit() noexcept
{
    shifter.reset();
}

void QoGrnDlEngine::shapeInput (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& g = grainRecord;
    // Cleared before the early return, so a block with the grain off passes the loop unshifted.
    shiftInLoop = false;
    if (! g.grainOn)
    {
        // Remembers the pause, so that the first block with the grain back on starts from a reset
        // shifter instead of old state.
        rearm = true;
        return;
    }

    if (rearm)
    {
        rearm = false;
        shifter.reset();
    }

    const auto tune = juce::jlimit (-12.0f, 12.0f, g.grainPitch.value + 12.0f * modOf (g.grainPitch, 1));
    shifter.setPitchTarget (pitchRatioMinusOne (tune, g.grainFine.value + modOf (g.grainFine, 1)));
    shifter.setSizeTarget (juce::jlimit (0.00001f, 0.999999f, g.grainLength.value + modOf (g.grainLength, 0)));
    const auto spread = juce::jlimit (0.00001f, 0.999999f, g.grainRandom.value + modOf (g.grainRandom, 0));
    // Squaring gives finer control near zero: a spread of 0.5 sets a jitter of 0.025, against 0.1
    // at the top.
    shifter.setJitter (0.1f * spread * spread);
    shifter.prepareNextBlkProcess (blockLength);

    // Position A shifts what enters the delay; B shifts every pass inside the loop; other
    // stored values shift nothing.
    if (g.grainPlace == 0)
        shifter.process (context);
    shiftInLoop = g.grainPlace == 1;
}

void QoGrnDlEngine::runDelayLoops (juce::dsp::AudioBlock<float> block) noexcept
{
    if (shiftInLoop)
        delayLoop (block, 0, blockLength, FeedbackEntry::added, false,
                   [this] (float popped, int index, int ringChannel) { return shifter.processSample (popped, index, ringChannel); });
    else
        delayLoop (block, 0, blockLength, FeedbackEntry::added, false, [] (float popped, int, int) { return popped; });
}
