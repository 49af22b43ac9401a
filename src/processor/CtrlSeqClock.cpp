#include "processor/CtrlSeqClock.h"

#include "engine/fx/CalcUtils.h"
#include "engine/mod/CtrlSeq_Engine.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int stepsPerCycle = 16;

int stepOfPhase (float phase) noexcept
{
    return std::clamp ((int) ((float) stepsPerCycle * std::max (phase, 0.0f)), 0, stepsPerCycle - 1);
}

bool differsBeyondRounding (float a, float b) noexcept
{
    return std::abs (a - b) > std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace

CtrlSeqClock::CtrlSeqClock (CtrlSeq_Engine& clockState, GateCtrlSeqData& dataModel)
    : engine (clockState), data (dataModel), currentPattern (&dataModel.getAcquiredPattern (0))
{
}

void CtrlSeqClock::advance (int numSamples) noexcept
{
    // A host block longer than the prepared maximum is clocked only as far as the phase
    // block reaches, rather than written past its end.
    const auto n = std::min (numSamples, (int) engine.phaseBlock.getNumSamples());
    if (n < 1)
        return;

    engine.gateEntries.fill (CtrlSeq_Engine::defaultGate);

    if (! data.power)
    {
        engine.patternPos = -1;
        writeTrackGates();
        return;
    }

    if (data.patternDataChanged.exchange (false))
    {
        data.acquireGateLists();
        currentPattern = &data.getAcquiredPattern (data.currentPattern);
    }

    engine.clockBpm = std::max (data.bpm.load(), 10.0f);
    engine.samplesPerBeat = engine.sampleRate * 60.0f / engine.clockBpm;

    if (data.sync && data.isPlaying)
        followHostPosition();

    auto& phasor = engine.stepPhasor;
    const auto target = targetRateHz() * engine.invSampleRate;
    if (differsBeyondRounding (target, phasor.increment.getTargetValue()))
        phasor.increment.setTargetValue (target);
    data.clockRateHz = target * engine.sampleRate;

    phasor.process (engine.phaseBlock, n);

    auto& swinger = engine.swinger;
    swinger.amount = qo::qodsp::QoSwinger<float>::amountForShuffleCurve (engine.tables->lut11.processSample (data.shuffle));
    swinger.updateSwingTable();

    auto* phases = engine.phaseBlock.getChannelPointer (0);
    for (int i = 0; i < n; ++i)
        phases[i] = swinger.warp (phases[i]);

    const auto last = phases[n - 1];
    if (engine.lastPhase > last)
        ++engine.wrapCount;
    engine.lastPhase = last;

    const auto step = stepOfPhase (last);

    if (step == engine.stepIndex)
    {
        for (int t = 0; t < ctrlseq::numTracks; ++t)
            if (engine.gateHeld[(size_t) t])
                engine.gateEntries[(size_t) t] = { true, -1 };
    }
    else
    {
        int offset = 0;
        while (offset < n && stepOfPhase (phases[offset]) == engine.stepIndex)
            ++offset;

        startStep (step, offset);
    }

    writeTrackGates();
}

void CtrlSeqClock::followHostPosition() noexcept
{
    // The host's position in cycles at the increment of the last steady block; right after a
    // reset there is none, so that block starts from phase 0.
    auto& phasor = engine.stepPhasor;
    const auto cycles = (float) std::abs (data.ppqPosition.load()) * phasor.laneStep[0] * engine.samplesPerBeat;
    phasor.phase = std::fmod (cycles, 1.0f);
}

float CtrlSeqClock::targetRateHz() noexcept
{
    if (! data.sync)
        return std::abs (engine.tables->lut2.processSample (data.freeSpeed)) * (1.0f / (float) stepsPerCycle);

    return std::abs (CalcUtils::getStaepSqSyncedRateHz (data.syncSpeed, std::max (data.clockType.load(), 0), engine.clockBpm));
}

void CtrlSeqClock::startStep (int step, int offset) noexcept
{
    const auto size = data.size.load();
    const auto numSteps = size < 0 ? 1 : std::min (size, 31) + 1;

    engine.stepIndex = step;
    engine.patternPos = (int) (((juce::int64) step + (juce::int64) stepsPerCycle * engine.wrapCount) % numSteps);
    data.stepPosition = engine.patternPos;

    const auto pattern = data.currentPattern.load();
    for (int t = 0; t < ctrlseq::numTracks; ++t)
        engine.stepProbs[(size_t) t] = data.getProbability (pattern, t);

    for (int t = 0; t < ctrlseq::numTracks; ++t)
    {
        const auto& blocks = (*currentPattern)[(size_t) t];
        const auto* block = std::find_if (blocks.begin(), blocks.end(),
                                          [pos = engine.patternPos] (const auto& r) { return r.getStart() <= pos && pos < r.getEnd(); });

        auto& held = engine.gateHeld[(size_t) t];
        auto& entry = engine.gateEntries[(size_t) t];

        // A gate that was open closes where its step ends, as an opening opens where its step
        // begins: otherwise it would close at the start of the host block, up to a block early.
        const auto closing = held ? ctrlseq::TrackGate { false, offset } : CtrlSeq_Engine::defaultGate;

        if (block == blocks.end())
        {
            entry = closing;
            held = false;
            continue;
        }

        data.blockLengths[(size_t) t] = block->getLength();

        if (block->getStart() == engine.patternPos)
        {
            // The roll is made once, at the block's first step, and holds for the whole block.
            const auto probability = engine.stepProbs[(size_t) t];
            const auto opens = probability >= 1.0f || engine.rng.nextFloat() < probability;
            entry = opens ? ctrlseq::TrackGate { true, offset } : closing;
        }
        else
        {
            entry = { held, -1 };
        }

        held = entry.gateOn;
    }
}

void CtrlSeqClock::writeTrackGates() noexcept
{
    for (int t = 0; t < ctrlseq::numTracks; ++t)
        data.trackGates[(size_t) t] = engine.gateEntries[(size_t) t];
}
