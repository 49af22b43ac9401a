/*
 * Turns one phase ramp into a moving point on a two-dimensional figure and writes its coordinates
 * to two output channels. Each block sets the clock's rate, aligns the clock to the host if asked,
 * renders the phases into the first channel and then replaces them with the point's coordinates.
 * The last point of a block is kept in members until updateDispSig publishes it, and prepare must
 * run before the first block.
 */
#include "engine/mod/QoTwodLfoEngine.h"

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"
#include "model/shared/TwodLfoFigures.h"

#include <algorithm>
#include <cmath>

namespace qoTwodLfo
{
constexpr float freeLeadBeats = 0.05f;
} // namespace qoTwodLfo

QoTwodLfoEngine::QoTwodLfoEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse),
      clock (QoModPhaseClock::Law::cycle, sharedTable->lut0)
{
}

TwodLfoData& QoTwodLfoEngine::record() noexcept
{
    return modData.twodLfo[(size_t) index];
}

void QoTwodLfoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    prepareSliders();
    clock.prepare (newSpec.sampleRate);
    shapeRamp.reset (shortRampSteps());
    reset();
}

void QoTwodLfoEngine::reset()
{
    resetSliders();
    // Unlike the sliders, the shape amount restarts from 0, so the next block ramps it up to its
    // control value.
    shapeRamp.setCurrentAndTargetValue (0.0f);
    clock.restart();
}

void QoTwodLfoEngine::updateDispSig()
{
    auto& data = record();
    data.dispX.store (displayX, std::memory_order_relaxed);
    data.dispY.store (displayY, std::memory_order_relaxed);
}

void QoTwodLfoEngine::syncToHost (float ppqPosition, bool force)
{
    // A pending needsSync counts as force too, so the call from process aligns fully although it
    // passes false.
    clock.alignToHost (ppqPosition, rateControlsOf (record()), force || needsSync, force || needsSync, qoTwodLfo::freeLeadBeats);
    needsSync = false;
}

void QoTwodLfoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    using namespace qoTwodLfo;

    auto output = getOutputBlock ((int) context.getInputBlock().getNumSamples());
    const auto n = (int) output.getNumSamples();
    if (n < 1 || output.getNumChannels() < 2)
        return;

    auto& data = record();
    // With the power off the clock stands still, a pending sync stays pending and the display
    // keeps its last point.
    if (! data.power)
    {
        output.clear();
        return;
    }

    const auto rateMod = getModAmount (data.freeRate, n, data.sync ? syncedRateCurve : freeRateCurve);
    const auto align = clock.beginBlock (rateControlsOf (data), data.freeRate, rateMod, seqData, needsSync);
    shapeRamp.setTargetValue (getSingleModulated (data.shapeAmount, n, minControl, maxControl));
    const auto size = getSingleModulated (data.size, n, minControl, maxControl);

    // Alignment comes after beginBlock has set the rate and before render, so this block's phases
    // already start from the aligned position.
    if (align)
        syncToHost ((float) seqData.ppqPosition.load (std::memory_order_relaxed), false);

    auto* x = output.getChannelPointer (0);
    auto* y = output.getChannelPointer (1);
    clock.render (output, n);

    // A figure index from a damaged file is clamped into the six figures.
    const auto figure = std::clamp (data.shape, 0, TwodLfoShapeHelper::numFigures - 1);
    const auto fullShapeAngle = TwodLfoShapeHelper::shapeAngle (figure, 1.0f);

    // The figure's point function runs inline; the display takes the point before the channel's
    // halving, which is applied in the same pass.
    auto lastX = 0.0f, lastY = 0.0f;
    twodFigures::withFigure (figure, [&] (auto shape)
    {
        for (int i = 0; i < n; ++i)
        {
            // x[i] still holds the phase here and is overwritten below. Phase 0.25 gives the angle
            // π/2; if p.u is then 1 and size 0.8, the display gets 0.8 and the channel 0.4.
            const auto p = shape.at (juce::MathConstants<float>::twoPi * x[i], fullShapeAngle * shapeRamp.getNextValue());
            lastX = p.u * size;
            lastY = p.v * size;
            x[i] = lastX * 0.5f;
            y[i] = lastY * 0.5f;
        }
    });
    displayX = lastX;
    displayY = lastY;

    // The gate comes last, so the displayed point is the ungated one.
    applyCtrlSeqGate (data.gateTrack, n);
}
