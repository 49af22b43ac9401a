/*
 * Renders a phase ramp and turns it into the LFO's output in place, within a single channel block.
 * The phase clock and the targets of smoother and level are set first, then a due host alignment
 * moves the phase, and only then is the ramp rendered. Waveform, shaping, level, clipping and gate
 * follow in that order, each working on the result of the one before. The clock's phase, the
 * smoother and the level ramp persist between blocks.
 */
#include "engine/mod/QoLfoEngine.h"

#include "dsp/ModWaveformGenerator.h"
#include "dsp/QoVectorOps.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <cmath>

namespace
{
constexpr float maxPhaseOffset = 0.9999f;
/** A free LFO aligns as if it had run since the host position 0 plus this many beats. */
constexpr float freeAlignLeadBeats = 0.05f;

constexpr float saturationDrive = 1.5f;
constexpr size_t saturationPoints = 128;
} // namespace

QoLfoEngine::QoLfoEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse),
      clock (QoModPhaseClock::Law::cycle, sharedTable->lut0),
      saturation ([] (float x) { return std::tanh (saturationDrive * x) / std::tanh (saturationDrive); },
                  -1.0f, 1.0f, saturationPoints)
{
}

const LfoData& QoLfoEngine::record() const noexcept
{
    return modData.lfo[(size_t) index];
}

void QoLfoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    prepareSliders();
    clock.prepare (newSpec.sampleRate);
    smoother.prepare (newSpec.sampleRate);
}

void QoLfoEngine::reset()
{
    smoother.reset();
    clock.restart();
    resetSliders();
}

void QoLfoEngine::updateDispSig()
{
    auto& display = modData.lfo[(size_t) index];
    display.dispPos.store (clock.phasor.phase, std::memory_order_relaxed);
    display.dispValue.store (dispValue, std::memory_order_relaxed);
}

void QoLfoEngine::syncToHost (float ppqPosition, bool force)
{
    // A pending first sync counts as forced. Once needsSync is cleared, later unforced calls pass
    // false for both flags.
    const auto first = force || needsSync;
    clock.alignToHost (ppqPosition, rateControlsOf (record()), first, first, freeAlignLeadBeats);
    needsSync = false;
}

void QoLfoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& settings = record();
    const auto blockLength = (int) context.getInputBlock().getNumSamples();
    auto out = beginOutput (settings.power, blockLength);
    const auto n = (int) out.getNumSamples();
    if (n == 0)
        return;

    // The curve has to match the mode, since the same modulation moves either a synced division's
    // rate or the free rate control.
    const auto rateMod = getModAmount (settings.freeRate, blockLength, settings.sync ? syncedRateCurve : freeRateCurve);
    const auto align = clock.beginBlock (rateControlsOf (settings), settings.freeRate, rateMod, seqData, needsSync);

    const auto phase = getSingleModulated (settings.phase, blockLength, minControl, maxControl);
    const auto offset = getSingleModulated (settings.offset, blockLength, minControl, maxControl);
    smoother.setAmount (getSingleModulated (settings.smooth, blockLength, 0.0f, maxControl), sharedTable->lut18);
    outputLevel.setTargetValue (getSingleModulated (settings.level, blockLength, minControl, maxControl));

    if (align)
        syncToHost ((float) seqData.ppqPosition.load (std::memory_order_relaxed), false);

    if (phase != clock.phasor.phaseOffset)
        clock.phasor.phaseOffset = std::max (std::min (phase, maxPhaseOffset), 0.0f);

    clock.render (out, n);
    ModWaveformGenerator::processLfoWaveform (out, settings.waveform, settings.phi);
    shape (out.getChannelPointer (0), n, settings, offset);
    // The level comes after the centring in shape, so a bipolar wave shrinks towards 0 from both
    // sides, and before the clip, so it can pull an offset wave back into range. A unipolar 1.3 at
    // level 0.5 leaves as 0.65, but at level 1 it is cut to 1.
    out.multiplyBy (outputLevel);

    auto* y = out.getChannelPointer (0);
    if (settings.bipolar)
        qoVec::vclip (y, -0.5f, 0.5f, y, n);
    else
        qoVec::vclip (y, 0.0f, 1.0f, y, n);

    // Taken before the gate, so the panel shows the wave even while the control sequencer mutes
    // it.
    dispValue = y[0];
    applyCtrlSeqGate (settings.gateTrack, blockLength);
}

void QoLfoEngine::shape (float* y, int n, const LfoData& settings, float offset) noexcept
{
    // Squaring comes before saturation, and the order matters: 0.5 is squared to 0.25 and then
    // saturated to about 0.40, whereas the reverse order would give about 0.49.
    if (settings.exp)
        qoVec::vmul (y, y, y, n);
    if (settings.sat)
        saturation.process (y, y, (size_t) n);

    // An offset of 0.5 is none; 0 and 1 shift the waveform by almost a whole range down or up.
    const auto shift = 2.0f * offset - 1.0f;
    if (shift != 0.0f)
        qoVec::vsadd (y, shift, y, n);

    // Smoothing follows the offset, so jumps of that control are smoothed too. It precedes the
    // centring, so its state does not depend on the bipolar switch, and switching moves the output
    // by 0.5 at once instead of gliding.
    smoother.process (y, n);

    if (settings.bipolar)
        qoVec::vsadd (y, -0.5f, y, n);
}
