#include "engine/mod/QoRndEngine.h"

#include "dsp/QoVectorOps.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <cmath>

namespace
{
constexpr double glideRampSeconds = 0.001;
/** The display value moves by up to this much every block, so that the panel always redraws. */
constexpr float displayJitter = 1.0e-7f;
} // namespace

QoRndEngine::QoRndEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse),
      clock (QoModPhaseClock::Law::cycle, sharedTable->lut0)
{
    random.setSeedRandomly();
}

const RndData& QoRndEngine::record() const noexcept
{
    return modData.rnd[(size_t) index];
}

void QoRndEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    prepareSliders();
    clock.prepare (newSpec.sampleRate);
    smoother.prepare (newSpec.sampleRate);
    glide.reset ((int) std::floor (newSpec.sampleRate * glideRampSeconds));
}

void QoRndEngine::reset()
{
    dispPhase = 0.0f;
    dispValue = 0.0f;
    smoother.reset();
    clock.restart();
    glide.setCurrentAndTargetValue (glide.getTargetValue());
    resetSliders();
}

void QoRndEngine::updateDispSig()
{
    auto& display = modData.rnd[(size_t) index];
    display.dispPhase.store (dispPhase, std::memory_order_relaxed);
    display.dispValue.store (dispValue, std::memory_order_relaxed);
}

void QoRndEngine::syncToHost (float ppqPosition, bool force)
{
    // needsSync is never cleared here, so every call sets the unmodulated rate; a free clock
    // aligns only when forced.
    clock.alignToHost (ppqPosition, rateControlsOf (record()), force || needsSync, force, 0.0f);
}

void QoRndEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto blockLength = (int) context.getInputBlock().getNumSamples();

    // Held at 0 once it has run out, so that it cannot wrap however long the unit runs.
    drawGuard = std::max (drawGuard - blockLength, 0);

    const auto& settings = record();
    auto out = beginOutput (settings.power, blockLength);
    const auto n = (int) out.getNumSamples();
    if (n == 0)
        return;

    const auto rateMod = getModAmount (settings.freeRate, blockLength, settings.sync ? syncedRateCurve : freeRateCurve);
    if (clock.beginBlock (rateControlsOf (settings), settings.freeRate, rateMod, seqData, false))
        syncToHost ((float) seqData.ppqPosition.load (std::memory_order_relaxed), false);

    // The phases only tell where the ramp wraps; the output overwrites them.
    clock.phasor.phaseOffset = 0.0f;
    clock.render (out, n);
    const auto phase = clock.phasor.phase;

    auto* y = out.getChannelPointer (0);
    if (phase < previousPhase && drawGuard <= 0)
    {
        const auto w = drawPosition (phase, n);
        writeHeld (y, w, settings.linear);
        draw();
        writeHeld (y + w, n - w, settings.linear);
    }
    else
    {
        writeHeld (y, n, settings.linear);
    }
    previousPhase = phase;

    if (settings.bipolar)
        qoVec::vsadd (y, -0.5f, y, n);

    smoother.setAmount (getSingleModulated (settings.smooth, blockLength, minControl, maxControl), sharedTable->lut18);
    outputLevel.setTargetValue (getSingleModulated (settings.output, blockLength, minControl, maxControl));
    smoother.process (y, n);
    out.multiplyBy (outputLevel);

    dispValue = y[n - 1] + (settings.bipolar ? 0.5f : 0.0f) + displayJitter * random.nextFloat();
    dispPhase = phase;

    applyCtrlSeqGate (settings.gateTrack, blockLength);
}

int QoRndEngine::drawPosition (float phaseAfterBlock, int n) const noexcept
{
    // The samples since the wrap, counted from the start of the block rather than back from its
    // end: stored presets sound the way this places the new value.
    const auto increment = clock.phasor.increment.getTargetValue();
    if (! (increment > 0.0f))
        return 0;

    const auto sinceWrap = std::fmod (phaseAfterBlock, 1.0f) / increment;
    return (int) std::max (std::min ((float) (n - 1), std::trunc (sinceWrap)), 0.0f);
}

void QoRndEngine::draw() noexcept
{
    heldValue = std::min (random.nextFloat(), maxControl);

    // The glide starts from where the last one was heading and takes one cycle of the clock.
    const auto increment = (double) clock.phasor.increment.getTargetValue();
    glide.reset (increment > 0.0 ? juce::roundToInt (spec.sampleRate / (increment * clock.phasor.sampleRate)) : 0);
    glide.setTargetValue (heldValue);

    drawGuard = drawGuardSamples;
}

void QoRndEngine::writeHeld (float* y, int count, bool linear) noexcept
{
    if (! linear)
    {
        qoVec::vfill (heldValue, y, count);
        return;
    }

    for (int i = 0; i < count; ++i)
        y[i] = glide.getNextValue();
}
