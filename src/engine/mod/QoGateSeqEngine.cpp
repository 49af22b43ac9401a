/*
 * Plays a 16-cell gate pattern as a signal of ones and zeros. In each powered block the step clock
 * is set up, aligned to the host if it asks for that, and then advanced; when it reports a new
 * step, startStep picks the cell and decides whether it sounds. playedStep and gateOn hold that
 * decision for the blocks in which no step begins. A playedStep of -1 means that nothing has been
 * played yet and silences the output whatever gateOn says.
 */
#include "engine/mod/QoGateSeqEngine.h"

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <algorithm>

namespace qoGateSeq
{
constexpr int gridSide = 4;
constexpr int lastCell = GateSeqData::numSteps - 1;
constexpr int firstSpiralDirection = 6;
constexpr float maxDraw = 0.9999999f;
} // namespace qoGateSeq

QoGateSeqEngine::QoGateSeqEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse),
      stepClock (*sharedTable)
{
}

GateSeqData& QoGateSeqEngine::record() noexcept
{
    return modData.gateSeq[(size_t) index];
}

void QoGateSeqEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    stepClock.prepare (newSpec);
    prepareSliders();
    reset();
}

void QoGateSeqEngine::reset()
{
    playedStep = -1;
    gateOn = false;
    stepClock.reset();
    resetSliders();
}

void QoGateSeqEngine::loopBackToStart()
{
    // gateOn may still be true from the old step; the -1 alone makes process write 0 until the
    // clock reports a new step.
    playedStep = -1;
    loopBack = true;
    stepClock.restartCycles();
}

void QoGateSeqEngine::updateDispSig()
{
    record().dispStep.store (playedStep, std::memory_order_relaxed);
}

void QoGateSeqEngine::syncToHost (float ppqPosition, bool force)
{
    // A loop back raises only the first flag, while force or a pending first sync raises both.
    // Both members are cleared afterwards, so one request leads to one alignment.
    stepClock.clock.alignToHost (ppqPosition, rateControlsOf (record()), force || loopBack || needsSync, force || needsSync, 0.0f);
    loopBack = needsSync = false;
}

int QoGateSeqEngine::cellOf (int position, int direction, const GateSeqDirShapeHelper& orders) noexcept
{
    using namespace qoGateSeq;
    // Position 6 lies in row 1, column 2, and its mirrored cell is 5. Direction 2 then gives 4 * 2
    // + 1 = 9, direction 3 gives 4 * 2 + 2 = 10, direction 4 gives 5 because the row is odd, and
    // direction 5 stays at 6.
    const auto row = position / gridSide, column = position % gridSide;
    const auto mirrored = gridSide * row + (gridSide - 1 - column);

    switch (direction)
    {
        case 1: return mirrored;                                       // rows right to left
        case 2: return gridSide * column + row;                        // column by column
        case 3: return gridSide * column + (gridSide - 1 - row);       // columns bottom up
        case 4: return row % 2 == 1 ? mirrored : position;             // snake from the left
        case 5: return row % 2 == 0 ? mirrored : position;             // snake from the right
        // These four directions become orders 0 to 3 of the helper.
        case 6: case 7: case 8: case 9:
            return orders.getStep (direction - firstSpiralDirection, position);
        default: return position;
    }
}

bool QoGateSeqEngine::startStep (const GateSeqData& data, int step, int n) noexcept
{
    using namespace qoGateSeq;

    // A size from a damaged file (0 would divide by zero) is brought into 1..16.
    const auto size = std::clamp (data.stepSize, 1, GateSeqData::numSteps);
    // The remainder stays within 0..15 because size does, which keeps row and column inside the
    // grid. A count of 19 with a size of 8 plays position 3.
    const auto position = (int) (stepClock.positionOf (step) % size);

    auto cell = cellOf (position, data.direction, *spirals);
    // The cell is mirrored, not the position, so a short pattern moves to the other end of the
    // grid: size 4 in direction 0 plays 15, 14, 13, 12 instead of 0, 1, 2, 3.
    if (data.reverse)
        cell = lastCell - cell;
    // Stored before the gate is decided, so the panel follows closed and skipped steps as well.
    playedStep = cell;

    const auto probability = std::clamp (data.probability.value + getSingleModAmount (data.probability, n), 0.0f, 1.0f);
    // A probability of 1 sounds without a draw, and 0 cannot sound because the comparison is
    // strict and draws start at 0. The draw is made before the cell's gate is looked at, so closed
    // steps use up random numbers too.
    const auto sounds = probability >= 1.0f || std::min (random.nextFloat(), maxDraw) < probability;
    return data.stepGate[(size_t) std::clamp (cell, 0, lastCell)] > 0.5f && sounds;
}

void QoGateSeqEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto output = getOutputBlock ((int) context.getInputBlock().getNumSamples());
    const auto n = (int) output.getNumSamples();
    if (n < 1)
        return;

    auto& data = record();
    if (! data.power)
    {
        output.clear();
        // The clock does not advance while the power is off. After switching on, the output stays
        // 0 until the next new step.
        playedStep = -1;
        return;
    }

    // Alignment has to come before advance, which would otherwise look for steps from the old
    // phase.
    if (stepClock.clock.beginBlock (rateControlsOf (data), data.freeRate, getModAmount (data.freeRate, n, 0), seqData, needsSync))
        syncToHost ((float) seqData.ppqPosition.load (std::memory_order_relaxed), false);

    const auto change = stepClock.advance (n, data.shuffle.value);
    if (change.isNew)
    {
        gateOn = startStep (data, change.step, n);
        // The new step starts one sample early; the samples before it keep the held value.
        const auto from = std::max (std::min (n - 1, change.firstSample) - 1, 0);
        output.getSubBlock ((size_t) from).fill (gateOn ? 1.0f : 0.0f);
    }
    else
    {
        output.fill (playedStep >= 0 && gateOn ? 1.0f : 0.0f);
    }

    applyCtrlSeqGate (data.gateTrack, n);
}
