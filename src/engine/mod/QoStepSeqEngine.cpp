#include "engine/mod/QoStepSeqEngine.h"

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <algorithm>
#include <cmath>

namespace qoStepSeq
{
constexpr int lastStep = StepSeqData::numSteps - 1;
constexpr float minControl = 1.0e-7f, maxControl = 0.9999999f;
constexpr float minJitter = 1.0e-6f;
constexpr int controlCurve = 0;

float clampControl (float x) noexcept { return std::clamp (x, minControl, maxControl); }
} // namespace qoStepSeq

QoStepSeqEngine::QoStepSeqEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse),
      stepClock (*sharedTable)
{
}

StepSeqData& QoStepSeqEngine::record() noexcept
{
    return modData.stepSeq[(size_t) index];
}

void QoStepSeqEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    stepClock.prepare (newSpec);
    prepareSliders();

    // The step's own ramp jumps to each new increment and stops just below 1.
    auto& ramp = shapes.phasor;
    ramp.sampleRate = stepClock.clock.phasor.sampleRate;
    ramp.inverseSampleRate = stepClock.clock.phasor.inverseSampleRate;
    ramp.samplesPerBeat = stepClock.clock.phasor.samplesPerBeat;
    ramp.increment.reset (0);
    ramp.oneShot = true;
    ramp.oneShotDone = false;
    ramp.isPrepared = true;

    smoother.prepare (newSpec.sampleRate);
    reset();
}

void QoStepSeqEngine::reset()
{
    runStart = -1;
    stepClock.reset();
    smoother.reset();
    resetSliders();
}

void QoStepSeqEngine::loopBackToStart()
{
    runStart = -1;
    loopBack = true;
    stepClock.restartCycles();
}

void QoStepSeqEngine::syncToHost (float ppqPosition, bool force)
{
    stepClock.clock.alignToHost (ppqPosition, rateControlsOf (record()), force || loopBack || needsSync, force || needsSync, 0.0f);
    loopBack = needsSync = false;
}

bool QoStepSeqEngine::updateControls (const StepSeqData& data, int n) noexcept
{
    using namespace qoStepSeq;

    const auto rateMod = getModAmount (data.freeRate, n, controlCurve);
    const auto alignToHost = stepClock.clock.beginBlock (rateControlsOf (data), data.freeRate, rateMod, seqData, needsSync);

    smoother.setAmount (clampControl (data.smooth.value + getSingleModAmount (data.smooth, n)), sharedTable->lut18);
    outputLevel.setTargetValue (clampControl (data.output.value + getModAmount (data.output, n, controlCurve)));

    const auto jitter = clampControl (data.jitter.value + getSingleModAmount (data.jitter, n));
    jitterAmount = jitter > minJitter ? jitter * jitter * (std::min (random.nextFloat(), maxControl) - 0.5f) : 0.0f;
    return alignToHost;
}

void QoStepSeqEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto output = getOutputBlock ((int) context.getInputBlock().getNumSamples());
    const auto n = (int) output.getNumSamples();
    if (n < 1)
        return;

    auto& data = record();
    auto* samples = output.getChannelPointer (0);
    if (! data.power)
    {
        output.clear();
        lastShapeValue = 0.0f;
        return;
    }

    if (updateControls (data, n))
        syncToHost ((float) seqData.ppqPosition.load (std::memory_order_relaxed), false);

    const auto change = stepClock.advance (n, data.shuffle.value);
    if (change.isNew)
        startStep (data, change, output);
    else
        renderShape (output);

    lastShapeValue = samples[n - 1];
    smoother.process (samples, n);
    outputLevel.applyGain (samples, n);
    applyCtrlSeqGate (data.gateTrack, n);
}

void QoStepSeqEngine::startStep (StepSeqData& data, const QoModStepClock::StepChange& change,
                                 juce::dsp::AudioBlock<float> output) noexcept
{
    using qoStepSeq::lastStep;

    // A range from a damaged file is brought inside the sixteen steps.
    const auto first = std::clamp (data.rangeStart, 0, lastStep);
    const auto last = std::clamp (data.rangeEnd, first, lastStep);
    const auto played = (int) (stepClock.positionOf (change.step) % (last - first + 1)) + first;

    auto prepared = false;
    if (played >= 1 && data.stepTie[(size_t) played - 1])
    {
        // The step continues its predecessor: the run's shape goes on unless the run was left,
        // in which case it starts again from the run's first step at this step's place in it.
        if (runEnded || runStart < 0)
        {
            auto start = played - 1;
            while (start >= 1 && data.stepTie[(size_t) start - 1])
                --start;
            runStart = start;
            prepareNewStepShape (data, runStart, played);
            prepared = true;
        }
        runEnded = played == lastStep || ! data.stepTie[(size_t) played];
    }
    else
    {
        runStart = played;
        prepareNewStepShape (data, played, -1);
        prepared = true;
        runEnded = false;
    }

    if (played == last)
        runEnded = true;

    if (! prepared)
    {
        renderShape (output);
        return;
    }

    // The new step starts one sample early. The samples before it carry the previous step's
    // last value, before the smoothing, level and gate that the whole block then receives.
    const auto n = (int) output.getNumSamples();
    const auto from = std::max (std::min (n - 1, change.firstSample) - 1, 0);
    output.getSubBlock (0, (size_t) from).fill (lastShapeValue);
    renderShape (output.getSubBlock ((size_t) from));
    data.dispStep.store (runStart, std::memory_order_relaxed);
}

void QoStepSeqEngine::prepareNewStepShape (const StepSeqData& data, int start, int end) noexcept
{
    // Run length: the connected steps that follow the run's first step.
    int runLength = 0;
    while (start + runLength < qoStepSeq::lastStep && data.stepTie[(size_t) (start + runLength)])
        ++runLength;

    const auto offset = end >= 0 && runLength >= 1 && end - start >= 1 ? (float) (end - start) / (float) (runLength + 1) : 0.0f;

    // A gate from a damaged file could make the run's length 0 or negative.
    const auto gate = std::clamp (data.gate.value, 0.0f, 1.0f);
    const auto stepRate = stepClock.clock.targetRateHz() * (float) QoModStepClock::numSteps;

    shapes.bipolar = data.bipolar;
    shapes.stepRate = stepRate;
    shapes.shape = data.stepShape[(size_t) start];
    shapes.value = data.stepValue[(size_t) start];
    shapes.gateLength = gate;
    shapes.tieCount = runLength;
    shapes.offset = jitterAmount;
    shapes.gateClosed = false;

    // The ramp rises by 1 over the run's steps plus half a step and half the gate, then holds.
    auto& ramp = shapes.phasor;
    ramp.phase = offset;
    ramp.lanePhase = {};
    ramp.laneStep = {};
    ramp.oneShotDone = false;
    ramp.increment.setCurrentAndTargetValue (std::abs (stepRate / (0.5f * gate + (float) runLength + 0.5f)) * ramp.inverseSampleRate);
}

void QoStepSeqEngine::renderShape (juce::dsp::AudioBlock<float> output) noexcept
{
    auto ramp = stepClock.getPhases().getSubBlock (0, output.getNumSamples());
    shapes.process (ramp, output);
}
